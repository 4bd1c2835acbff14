#include "common/records/archive_file.h"
#include "common/records/fixed_text.h"
#include "common/records/record.h"
#include "support/faults.h"
#include "support/testsupport.h"
#include "timetables/orari_record.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

#include <cerrno>

namespace {
const int kSize = TSchedaOrario.size();

QString helper() { return TestSupport::archiveHelper(); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}

class TestArchive : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void fixedTextStore_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QByteArray>("field");  // length byte and text bytes; the rest is zero
        QTest::newRow("empty") << "" << 5 << QByteArray("\x00", 1);
        QTest::newRow("blanks and controls around") << " \t\r\n08:00 \x01" << 5 << QByteArray("\x05" "08:00");
        QTest::newRow("inner blanks kept") << "a  b" << 5 << QByteArray("\x04" "a  b");
        QTest::newRow("cut at the capacity") << "123456789" << 5 << QByteArray("\x05" "12345");
        QTest::newRow("Windows-1252") << "Attività € 5" << 50 << QByteArray("\x0c" "Attivit\xe0 \x80 5");
        QTest::newRow("missing characters become ?") << QString::fromUtf8("Łódź 😀") << 50 << QByteArray("\x06" "?\xf3" "d? ?");
        QTest::newRow("cut counts bytes") << "èèèèèèè" << 5 << QByteArray("\x05\xe8\xe8\xe8\xe8\xe8");
        // clang-format on
    }
    void fixedTextStore()
    {
        QFETCH(QString, text);
        QFETCH(int, capacity);
        QFETCH(QByteArray, field);
        QByteArray bytes(capacity + 1, '\xAA');
        FixedText::store(bytes.data(), capacity, text);
        QCOMPARE(bytes.left(field.size()), field);
        QCOMPARE(bytes.mid(field.size()), QByteArray(capacity + 1 - field.size(), '\0'));
    }

    void fixedTextLoad_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("trimmed again") << QByteArray("\x05  ab ") << "ab";
        QTest::newRow("bytes after the text ignored") << QByteArray("\x02" "abcde") << "ab";
        QTest::newRow("length beyond the capacity") << QByteArray("\xff" "abcde") << "abcde";
        QTest::newRow("every byte decodes") << QByteArray("\x03\x80\x81\xe8") << QString::fromUtf8("€\u0081è");
        // clang-format on
    }
    void fixedTextLoad()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QCOMPARE(FixedText::load(field.constData(), field.size() - 1), text);
    }

    void savedRecordMatchesImage()
    {
        Record r(TSchedaOrario);
        r.setText("Nome", QStringLiteral("  Turno estivo "));
        r.setText("Periodo", QStringLiteral("Giugno - Settembre"));
        r.setText("Sede", QStringLiteral("Sede è centrale"));
        r.setText("Disposizioni", QStringLiteral("Costo 5 €"));
        r.setText("Annotazioni", QStringLiteral("Nessuna"));
        r.setText("Inizio07", QStringLiteral("14:00"));
        r.setText("Fine07", QStringLiteral("20:00"));
        r.setText("Attivita12", QStringLiteral("Chiusura"));
        r.setText("File03", QStringLiteral("/home/utente/Documenti/turni.pdf"));
        r.setText("Desc03", QStringLiteral("Circolare"));

        QByteArray image(3757, '\0');
        TestSupport::putField(image, 0, "Turno estivo");
        TestSupport::putField(image, 51, "Giugno - Settembre");
        TestSupport::putField(image, 102, "Sede \xe8 centrale");
        TestSupport::putField(image, 153, "Costo 5 \x80");
        TestSupport::putField(image, 404, "Nessuna");
        TestSupport::putField(image, 655 + 133 * 6, "14:00");
        TestSupport::putField(image, 661 + 133 * 6, "20:00");
        TestSupport::putField(image, 667 + 133 * 11, "Chiusura");
        TestSupport::putField(image, 2753, "/home/utente/Documenti/turni.pdf");
        TestSupport::putField(image, 3506, "Circolare");
        QCOMPARE(r.bytes(), image);
    }

    void foreignFileReadsAsStored()
    {
        TestSupport::ProgramFolder folder;
        QByteArray first(kSize, '\x5A');  // the bytes after each text are rubbish
        for (int f = 0; f < TSchedaOrario.count; ++f)
            TestSupport::putField(first, TSchedaOrario.offset(f), "", 0);
        TestSupport::putField(first, 0, "  Mattina \t");
        TestSupport::putField(first, 51, "abcdefghij", 200);  // length beyond the capacity of 50
        QByteArray second(kSize, '\0');
        TestSupport::putField(second, 0, "Sera");
        writeFile(folder.path("Orari.pro"), first + second + QByteArray(100, '\x7F'));

        ArchiveFile file(folder.path("Orari.pro"), kSize);
        QCOMPARE(file.count(), 2);
        Record r(TSchedaOrario);
        file.readAt(1, r.bytes());
        QCOMPARE(r.text("Nome"), QStringLiteral("Mattina"));
        QCOMPARE(r.text("Periodo").size(), 50);
        QVERIFY(r.text("Periodo").startsWith(QStringLiteral("abcdefghij\x5A")));
        QCOMPARE(r.text("Sede"), QString());
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.readAt(3, r.bytes()));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.readAt(0, r.bytes()));

        // The partial tail is written over by the next append.
        QCOMPARE(file.append(second), 3);
        QCOMPARE(QFileInfo(folder.path("Orari.pro")).size(), qint64(3) * kSize);
        file.close();
    }

    void sequentialRead()
    {
        TestSupport::ProgramFolder folder;
        ArchiveFile file(folder.path("Orari.pro"), kSize);
        QVERIFY(file.atEnd());
        Record r(TSchedaOrario);
        for (int i = 1; i <= 700; ++i) {  // beyond one read-ahead block
            r.setText("Nome", QString::number(i));
            QCOMPARE(file.append(r.bytes()), i);
        }
        ArchiveFile again(folder.path("Orari.pro"), kSize);
        int n = 0;
        while (!again.atEnd()) {
            again.readNext(r.bytes());
            QCOMPARE(r.text("Nome"), QString::number(++n));
        }
        QCOMPARE(n, 700);
        again.readAt(5, r.bytes());
        QCOMPARE(r.text("Nome"), QStringLiteral("5"));
        r.setText("Nome", QStringLiteral("cinque"));
        again.writeAt(5, r.bytes());
        QVERIFY_THROWS_EXCEPTION(ArchiveError, again.writeAt(701, r.bytes()));
        again.readAt(5, r.bytes());
        QCOMPARE(r.text("Nome"), QStringLiteral("cinque"));
        QCOMPARE(again.count(), 700);
    }

    void openFailures()
    {
        TestSupport::ProgramFolder folder;
        // A folder in place of the file.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Orari.pro")));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(folder.path("Orari.pro"), kSize));
        // No path at all.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(QString(), kSize));
        // A missing folder.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(folder.path("manca/2026.ore"), kSize));
    }

    void permissionFailures()
    {
        if (!TestSupport::permissionsApply())
            QSKIP("file permissions do not bind this user");
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        const QByteArray content(2 * qsizetype(kSize), 'x');
        writeFile(path, content);
        QFile::setPermissions(path, QFile::ReadOwner);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(path, kSize));
        QCOMPARE(TestSupport::readBytes(path), content);  // never emptied nor re-created
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(path, kSize));
        QVERIFY(!QFile::exists(path));
    }

    // Several workstations append at once: with locks every record lands
    // once and whole; where the file system refuses locks every save is
    // refused and reported, none lost on the quiet.
    void workstationsAppendTogether_data()
    {
        // clang-format off
        QTest::addColumn<bool>("locksRefused");
        QTest::newRow("locks") << false;
        QTest::newRow("file system without locks") << true;
        // clang-format on
    }
    void workstationsAppendTogether()
    {
        QFETCH(bool, locksRefused);
        const int kStations = 4, kEach = 250;
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        QProcess stations[kStations];
        for (int i = 0; i < kStations; ++i) {
            QStringList args{QStringLiteral("append"), path, QString::number(kEach),
                             QString(QLatin1Char(char('A' + i)))};
            if (locksRefused)
                args << QStringLiteral("refuse-locks");
            stations[i].start(helper(), args);
        }
        for (QProcess& p : stations) {
            QVERIFY(p.waitForFinished(120000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
            QCOMPARE(p.readAllStandardOutput().trimmed().toInt(), locksRefused ? kEach : 0);  // refused saves
        }

        const int expected = locksRefused ? 0 : kStations * kEach;
        QCOMPARE(QFileInfo(path).size(), qint64(expected) * kSize);
        ArchiveFile file(path, kSize);
        Record r(TSchedaOrario);
        QSet<QString> seen;
        while (!file.atEnd()) {
            file.readNext(r.bytes());
            const QString name = r.text(0);
            for (int f = 1; f < TSchedaOrario.count; ++f)
                QCOMPARE(r.text(f), name.left(TSchedaOrario.fields[f].capacity));
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen.insert(name);
        }
        QCOMPARE(seen.size(), expected);
    }

    // Where locks are refused, this workstation's own writes are refused too,
    // leaving the file as it was; reading goes on.
    void locksRefused_data()
    {
        // clang-format off
        QTest::addColumn<int>("error");
        QTest::newRow("ENOLCK") << ENOLCK;
        QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP;
        QTest::newRow("EINVAL") << EINVAL;
        // clang-format on
    }
    void locksRefused()
    {
        QFETCH(int, error);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        writeFile(path, QByteArray(kSize, 'A') + QByteArray(kSize, 'B'));
        const QByteArray before = TestSupport::readBytes(path);
        Faults::refuseLocks(error);
        ArchiveFile file(path, kSize);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.append(QByteArray(kSize, 'C')));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.writeAt(1, QByteArray(kSize, 'C')));
        QByteArray record;
        file.readAt(2, record);
        QCOMPARE(record, QByteArray(kSize, 'B'));
        file.close();
        QCOMPARE(TestSupport::readBytes(path), before);
    }

    // A rewrite that fails 2,000 bytes in leaves the record as it was before.
    void failedRewritePutsTheRecordBack()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        writeFile(path, QByteArray(kSize, 'A') + QByteArray(kSize, 'B') + QByteArray(kSize, 'C'));
        const QByteArray before = TestSupport::readBytes(path);
        Faults::breakNextRewrite(2000);
        ArchiveFile file(path, kSize);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.writeAt(2, QByteArray(kSize, 'N')));
        file.close();
        QCOMPARE(TestSupport::readBytes(path), before);
    }

    // A first save that fails takes its new file away with the record; a
    // workstation that had opened that file meanwhile does not append to it
    // as if it were still the archive: its record would go with the file.
    void failedFirstSaveRemovesItsFile()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        ArchiveFile first(path, kSize);  // creates it
        ArchiveFile other(path, kSize);
        Faults::fullFolder(folder.path());
        QVERIFY_THROWS_EXCEPTION(ArchiveError, first.append(QByteArray(kSize, 'F')));
        Faults::reset();
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, other.append(QByteArray(kSize, 'O')));
        QVERIFY(!QFileInfo::exists(path));

        ArchiveFile again(path, kSize);  // a save tried again creates the archive anew
        QCOMPARE(again.append(QByteArray(kSize, 'A')), 1);
        again.close();
        QCOMPARE(TestSupport::readBytes(path), QByteArray(kSize, 'A'));
    }

    // One workstation rewrites a record over and over with two versions while
    // another reads it by number and in sequence: no read sees half of each.
    void readerNeverSeesHalfARecord()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        // Record 2 spans a page boundary of the file.
        writeFile(path, QByteArray(kSize, 'C') + QByteArray(kSize, 'A') + QByteArray(kSize, 'C'));
        QProcess writer, reader;
        writer.start(helper(), {QStringLiteral("rewrite"), path, QStringLiteral("2"), QStringLiteral("1500")});
        reader.start(helper(), {QStringLiteral("read"), path, QStringLiteral("2"), QStringLiteral("1000")});
        QVERIFY(reader.waitForFinished(60000));
        QVERIFY(writer.waitForFinished(60000));
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
        const QList<QByteArray> figures = reader.readAllStandardOutput().simplified().split(' ');
        QCOMPARE(figures.size(), 2);
        QVERIFY(figures[0].toLongLong() > 0);
        QCOMPARE(figures[1].toLongLong(), 0);  // reads mixing the two versions
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "test_archive.moc"
