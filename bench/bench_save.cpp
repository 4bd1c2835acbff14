// Times a record save as the editors make it, on the disk of a folder: each
// save opens the archive, appends or rewrites one record, which returns once
// the record is on the disk, and closes it again.
//
//   bench_save [saves] [folder]   (1,000 saves of each kind unless told; the
//                                  archives go to a new folder inside
//                                  `folder`, the current one unless told)
//
// For each archive (timetables, personnel register, daily and weekly
// registers) it prints the median and the 99th percentile of an append and of
// a rewrite of a record among those appended, and beside them the median of
// the same rewrite without the wait for the disk (a plain write), which is
// what a save cost before. The three take turns, so that a disk whose speed
// drifts slows them alike. A folder in memory (tmpfs) has no disk to wait for:
// it is named as such.
#include "common/records/archive_file.h"
#include "common/records/record.h"
#include "daily/turni_record.h"
#include "personnel/istruttori_record.h"
#include "support.h"
#include "timetables/orari_record.h"
#include "weekly/settimanale_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {
struct Kind {
    const char* name;
    const char* file;
    const RecordSchema* schema;
};

const Kind kKinds[] = {
    {"timetables", "Orari.pro", &TSchedaOrario},
    {"personnel", "Dipendenti.pro", &TSchedaLavoratore},
    {"daily", "2026.ore", &TSchedaTurni},
    {"weekly", "2026.set", &TSchedaSettimanale},
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * p))];
}

// The rewrite without its sync: the bytes over the record, nothing waited for.
void plainRewrite(const QString& path, const QByteArray& record, qint64 n)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0
        || ::pwrite(fd, record.constData(), size_t(record.size()), off_t((n - 1) * record.size())) != record.size())
        qFatal("cannot write %s", qPrintable(path));
    ::close(fd);
}

void measure(const Kind& kind, const QString& folder, int saves)
{
    const QString path = QDir(folder).filePath(QLatin1String(kind.file));
    Record record(*kind.schema);
    QRandomGenerator rng(7);
    std::vector<double> appends, rewrites, plain;
    for (int i = 1; i <= saves; ++i) {
        record.setText(0, QStringLiteral("Scheda %1").arg(i));
        appends.push_back(Bench::elapsedMs([&] {
            ArchiveFile file(path, kind.schema->size());
            file.append(record.bytes());
            file.close();
        }));
        const qint64 n = 1 + rng.bounded(i);  // one of the records saved so far
        rewrites.push_back(Bench::elapsedMs([&] {
            ArchiveFile file(path, kind.schema->size());
            file.writeAt(n, record.bytes());
            file.close();
        }));
        plain.push_back(Bench::elapsedMs([&] { plainRewrite(path, record.bytes(), n); }));
    }
    std::printf("%-12s %7d %10.2f %10.2f %10.2f %10.2f %10.3f\n", kind.name, kind.schema->size(),
                Bench::median(appends), percentile(appends, 0.99), Bench::median(rewrites), percentile(rewrites, 0.99),
                Bench::median(plain));
    QFile::remove(path);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int saves = args.size() > 0 ? std::max(1, args[0].toInt()) : 1000;
    const QString parent = args.size() > 1 ? args[1] : QDir::currentPath();
    QTemporaryDir dir(QDir(parent).filePath(QStringLiteral("bench_save-XXXXXX")));
    if (!dir.isValid())
        qFatal("cannot make a folder in %s", qPrintable(parent));
    struct statfs fs = {};
    const bool inMemory = ::statfs(QFile::encodeName(dir.path()).constData(), &fs) == 0
                          && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
    std::printf("%d saves of each kind in %s%s\n\n", saves, qPrintable(dir.path()),
                inMemory ? " (a folder in memory: no disk is waited for)" : "");
    std::printf("%-12s %7s %10s %10s %10s %10s %10s\n", "archive", "bytes", "append", "append", "rewrite", "rewrite",
                "unsynced");
    std::printf("%-12s %7s %10s %10s %10s %10s %10s\n", "", "", "median ms", "99% ms", "median ms", "99% ms",
                "median ms");
    for (const Kind& kind : kKinds)
        measure(kind, dir.path(), saves);
    return 0;
}
