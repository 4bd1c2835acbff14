// A second workstation: appends records to an archive as fast as it can.
// Usage: archive_append_helper PATH COUNT TAG
#include "common/archive_file.h"
#include "common/record.h"
#include "timetables/orari_record.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLatin1(argv[2]).toInt();
    const QString tag = QString::fromLatin1(argv[3]);
    Record record(TSchedaOrario);
    try {
        for (int i = 0; i < count; ++i) {
            const QString name = tag + QLatin1Char('-') + QString::number(i);
            // Every field carries the name, so a torn record shows.
            for (int f = 0; f < TSchedaOrario.count; ++f)
                record.setText(f, name);
            ArchiveFile file(path, TSchedaOrario.size());
            file.append(record.bytes());
            file.close();
        }
    } catch (const ArchiveError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
