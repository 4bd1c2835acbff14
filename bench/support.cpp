#include "support.h"

#include "base/textrules.h"
#include "common/lists/list_search.h"
#include "common/records/archive_scan.h"
#include "common/records/record.h"
#include "timetables/orari_record.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Bench {
namespace {
const char* const kWords[] = {"mattina", "pomeriggio", "sera",  "notte",     "festivi",   "feriali",     "estate",
                              "inverno", "reparto",    "cassa", "magazzino", "vigilanza", "accoglienza", "pulizie",
                              "turno",   "Squadra",    "Piano", "Settore",   "Ingresso",  "Uffici"};
const char* const kSites[] = {"Roma, via Nazionale", "Milano Centrale", "Napoli porto", "Torino Lingotto",
                              "Bologna fiera",       "Firenze sud",     "Bari",         "Palermo",
                              "Genova Brignole",     "Verona"};

QString words(QRandomGenerator& rng, int count)
{
    QStringList w;
    for (int i = 0; i < count; ++i)
        w << QString::fromLatin1(kWords[rng.bounded(int(std::size(kWords)))]);
    return w.join(QLatin1Char(' '));
}

void writeAll(int fd, const QByteArray& bytes, const QString& path)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put <= 0)
            qFatal("cannot write %s", qPrintable(path));
        done += put;
    }
}

double statusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray k(key);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}
}

void writeRecords(const QString& path, const RecordSchema& schema, int n,
                  const std::function<void(Record&, int k)>& fill)
{
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    Record r(schema);
    QByteArray block;
    for (int k = 1; k <= n; ++k) {
        fill(r, k);
        block += r.bytes();
        if (block.size() >= (8 << 20)) {
            out.write(block);
            block.clear();
        }
    }
    out.write(block);
    if (!out.flush())
        qFatal("cannot write %s", qPrintable(path));
}

void writeArchive(const QString& path, int n)
{
    QRandomGenerator rng(20250305);
    writeRecords(path, TSchedaOrario, n, [&rng](Record& r, int) {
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
    });
}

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

void plainWrite(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        qFatal("cannot write %s", qPrintable(path));
    writeAll(fd, bytes, path);
    ::close(fd);
}

void durableWrite(const QString& path, const QByteArray& bytes)
{
    const QString draft = path + QStringLiteral(".draft");
    const int fd = ::open(QFile::encodeName(draft).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        qFatal("cannot write %s", qPrintable(draft));
    writeAll(fd, bytes, draft);
    if (::fdatasync(fd) != 0 || ::close(fd) != 0)
        qFatal("cannot sync %s", qPrintable(draft));
    if (::rename(QFile::encodeName(draft).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("cannot rename %s", qPrintable(draft));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

double rssMiB() { return statusMiB("VmRSS:"); }
double peakRssMiB() { return statusMiB("VmHWM:"); }

void resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double timedSearch(const ListDescription& list, const QStringList& criteria, bool oneThread, int& listed)
{
    ArchiveScan::setPartsForTests(oneThread ? 1 : 0);
    const double ms = elapsedMs([&] {
        const QStringList lines = ListSearch::search(list, criteria);
        listed = int(lines.size());
    });
    ArchiveScan::setPartsForTests(0);
    return ms;
}
}
