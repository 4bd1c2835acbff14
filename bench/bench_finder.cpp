// Times the timetable finder's search without its window against a plain
// sequential read of the archive's bytes, for archives of growing size.
//
//   bench_finder [runs]      (at least 7 runs, more for small archives;
//                             the median of each figure is printed)
//
// (a) reads "Orari.pro" start to end in 1 MiB blocks; (b) the search with no
// criterion (every scheme listed and sorted); (c) the search with two
// criteria. The archive is read once before timing, so all three read it
// from the same warm cache; the three take turns, so that a machine whose
// speed drifts slows them alike. A search's list is freed outside the timing
// (a window keeps it).
#include "base/program.h"
#include "base/textrules.h"
#include "common/archive_file.h"
#include "common/list_search.h"
#include "common/record.h"
#include "timetables/orari_record.h"
#include "timetables/trova_orari.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
const char* const kWords[] = {"mattina", "pomeriggio", "sera", "notte", "festivi", "feriali", "estate", "inverno",
                              "reparto", "cassa", "magazzino", "vigilanza", "accoglienza", "pulizie", "turno",
                              "Squadra", "Piano", "Settore", "Ingresso", "Uffici"};
const char* const kSites[] = {"Roma, via Nazionale", "Milano Centrale", "Napoli porto", "Torino Lingotto",
                              "Bologna fiera", "Firenze sud", "Bari", "Palermo", "Genova Brignole", "Verona"};

QString words(QRandomGenerator& rng, int count)
{
    QStringList w;
    for (int i = 0; i < count; ++i)
        w << QString::fromLatin1(kWords[rng.bounded(int(std::size(kWords)))]);
    return w.join(QLatin1Char(' '));
}

void writeArchive(const QString& path, int n)
{
    QFile::remove(path);
    QRandomGenerator rng(20250305);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    Record r(TSchedaOrario);
    QByteArray block;
    for (int k = 1; k <= n; ++k) {
        r.setText("Nome", words(rng, 2) + QStringLiteral(" %1").arg(rng.bounded(1000)));
        r.setText("Periodo", QStringLiteral("%1/%2/2025 - %3/%4/2025")
                                 .arg(rng.bounded(1, 29), 2, 10, QLatin1Char('0'))
                                 .arg(rng.bounded(1, 13), 2, 10, QLatin1Char('0'))
                                 .arg(rng.bounded(1, 29), 2, 10, QLatin1Char('0'))
                                 .arg(rng.bounded(1, 13), 2, 10, QLatin1Char('0')));
        r.setText("Sede", QString::fromLatin1(kSites[rng.bounded(int(std::size(kSites)))]));
        r.setText("Disposizioni", words(rng, 12));
        r.setText("Annotazioni", words(rng, rng.bounded(0, 10)));
        for (int s = 1; s <= 12; ++s) {
            const QString nn = TextRules::two(s);
            r.setText(qPrintable(QStringLiteral("Inizio") + nn), QStringLiteral("%1:00").arg(6 + s));
            r.setText(qPrintable(QStringLiteral("Fine") + nn), QStringLiteral("%1:00").arg(7 + s));
            r.setText(qPrintable(QStringLiteral("Attivita") + nn), words(rng, 4));
        }
        block += r.bytes();
        if (block.size() >= (8 << 20)) {
            out.write(block);
            block.clear();
        }
    }
    out.write(block);
    out.close();
}

// Reads the file's bytes sequentially; the sum keeps the reading honest.
quint64 plainRead(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    quint64 sum = 0;
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got <= 0)
            break;
        for (qint64 i = 0; i < got; i += 64)
            sum += static_cast<unsigned char>(buffer[i]);
    }
    return sum;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir dir;
    Program::setFolderForTests(dir.path());
    const QString path = Program::path(QStringLiteral("Orari.pro"));
    const ListDescription description = TfrmTrovaOrari::description();

    QStringList none(description.criteria.size());
    QStringList two(description.criteria.size());
    two[0] = QStringLiteral("MATTINA");  // Nome
    two[2] = QStringLiteral("roma");     // Sede

    std::printf("%8s %10s %12s %12s %12s %7s %7s %9s\n", "records", "MiB", "(a) read ms", "(b) all ms",
                "(c) two ms", "b/a", "c/a", "listed(c)");
    struct Row { int n; double a, b, c; };
    std::vector<Row> rows;
    for (const int n : {1000, 20000, 100000}) {
        writeArchive(path, n);
        volatile quint64 sink = plainRead(path);  // warm cache
        const int rounds = std::max(runs, 500000 / n);
        std::vector<double> ta, tb, tc;
        int listedAll = 0, listedTwo = 0;
        for (int round = 0; round < rounds; ++round) {
            QStringList all, some;
            ta.push_back(elapsedMs([&] { sink = sink + plainRead(path); }));
            tb.push_back(elapsedMs([&] { all = ListSearch::search(description, none); }));
            tc.push_back(elapsedMs([&] { some = ListSearch::search(description, two); }));
            listedAll = int(all.size());
            listedTwo = int(some.size());
        }
        const double a = median(ta), b = median(tb), c = median(tc);
        if (listedAll != n)
            qFatal("listed %d of %d", listedAll, n);
        std::printf("%8d %10.1f %12.2f %12.2f %12.2f %7.2f %7.2f %9d\n", n,
                    double(n) * TSchedaOrario.size() / (1 << 20), a, b, c, b / a, c / a, listedTwo);
        rows.push_back({n, a, b, c});
    }
    // Growth against n log n from the smallest archive.
    std::printf("\ngrowth from %d records: time ratio / (n log n ratio)\n", rows.front().n);
    for (const Row& r : rows) {
        const double nlogn = (r.n * std::log2(double(r.n))) / (rows.front().n * std::log2(double(rows.front().n)));
        std::printf("%8d  (a) %.2f  (b) %.2f  (c) %.2f\n", r.n, r.a / rows.front().a / nlogn,
                    r.b / rows.front().b / nlogn, r.c / rows.front().c / nlogn);
    }
    return 0;
}
