// Another workstation on the shared folder, for the tests and probes of
// concurrent access. Usage:
//   archive_helper append PATH COUNT TAG [refuse-locks]
//       appends COUNT records, every field of record i holding TAG-i;
//       prints how many appends were refused
//   archive_helper rewrite PATH N MILLISECONDS
//       rewrites record N over and over: all bytes 'A', then all bytes 'B'
//   archive_helper read PATH N MILLISECONDS
//       reads record N over and over, by number and in sequential passes;
//       prints the reads and how many of them were not all one byte
//   archive_helper store PATH PASSWORD
//       sets the password of the store at PATH, as the password change
//       does; exits with 1 when that fails
//   archive_helper export PATH MIB [refuse-chown]
//       writes MIB MiB over the file at PATH, as an export does; exits with 1
//       when that fails; prints how many MiB the peak of its memory rose by
#include "app/password_store.h"
#include "base/whole_file.h"
#include "common/records/archive_file.h"
#include "common/records/record.h"
#include "support/faults.h"
#include "timetables/orari_record.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>

namespace {
const int kSize = TSchedaOrario.size();

bool uniform(const QByteArray& record) { return record.count(record.at(0)) == record.size(); }

int append(const QString& path, int count, const QString& tag)
{
    Record record(TSchedaOrario);
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = tag + QLatin1Char('-') + QString::number(i);
        for (int f = 0; f < TSchedaOrario.count; ++f)
            record.setText(f, name);
        try {
            ArchiveFile file(path, kSize);
            file.append(record.bytes());
            file.close();
        } catch (const ArchiveError&) {
            ++refused;
        }
    }
    std::printf("%d\n", refused);
    return 0;
}

int rewrite(const QString& path, qint64 n, int milliseconds)
{
    const QByteArray versions[2] = {QByteArray(kSize, 'A'), QByteArray(kSize, 'B')};
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; clock.elapsed() < milliseconds; ++i) {
        ArchiveFile file(path, kSize);
        file.writeAt(n, versions[i % 2]);
        file.close();
    }
    return 0;
}

int read(const QString& path, qint64 n, int milliseconds)
{
    QByteArray record;
    long long reads = 0, torn = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        ArchiveFile file(path, kSize);
        for (int i = 0; i < 50; ++i) {
            file.readAt(n, record);
            ++reads;
            torn += !uniform(record);
        }
        ArchiveFile pass(path, kSize);
        while (!pass.atEnd()) {
            pass.readNext(record);
            ++reads;
            torn += !uniform(record);
        }
    }
    std::printf("%lld %lld\n", reads, torn);
    return 0;
}

double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(QLatin1String(field) + QStringLiteral(":\\s+(\\d+) kB"));
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toDouble() / 1024;
}

int exportFile(const QString& path, int mib)
{
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1)
        return 3;
    peak.close();
    const double before = statusMiB("VmRSS");
    const QByteArray chunk(1 << 20, 'n');
    WholeFileWriter file(path, WholeFileWriter::InPlace);
    bool written = file.open();
    for (int i = 0; written && i < mib; ++i)
        written = file.write(chunk);
    written = written && file.commit();
    std::printf("%.1f\n", statusMiB("VmHWM") - before);
    return written ? 0 : 1;
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return 2;
    const QString& mode = args.at(0);
    const QString& path = args.at(1);
    if (mode == QLatin1String("store"))
        return PasswordStore::writeTo(path, args.at(2)) ? 0 : 1;
    if (mode == QLatin1String("export")) {
        Faults::refuseChown(args.size() > 3 && args.at(3) == QLatin1String("refuse-chown"));
        return exportFile(path, args.at(2).toInt());
    }
    if (args.size() < 4)
        return 2;
    try {
        if (mode == QLatin1String("append")) {
            if (args.size() > 4 && args.at(4) == QLatin1String("refuse-locks"))
                Faults::refuseLocks(ENOLCK);
            return append(path, args.at(2).toInt(), args.at(3));
        }
        if (mode == QLatin1String("rewrite"))
            return rewrite(path, args.at(2).toLongLong(), args.at(3).toInt());
        if (mode == QLatin1String("read"))
            return read(path, args.at(2).toLongLong(), args.at(3).toInt());
    } catch (const ArchiveError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
