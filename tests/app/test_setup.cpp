#include "app/password_store.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

// The build's set-up of the program folder, run as the build runs it: the
// store is laid out only where there is none, so that a rebuild never undoes
// a password change; anything at the store's or the manual's name that is
// not a plain file stops it, left as it is.

namespace {
const QByteArray kFirstAccessStore = "[Accesso]\nValore=3E55477FF6785ABAA34419E10AA4\n";

struct Run {
    bool finished = false;
    int exitCode = -1;
};

Run setUp(const QString& folder)
{
    QProcess setup;
    setup.start(QStringLiteral(KALVENOR_SETUP), {folder});
    Run run;
    run.finished = setup.waitForFinished(20000);
    if (!run.finished) {
        setup.kill();
        setup.waitForFinished();
    }
    run.exitCode = setup.exitCode();
    return run;
}
}

class TestSetup : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void storeKeptAcrossRebuilds()
    {
        TestSupport::ProgramFolder folder;
        const QString store = folder.path(QStringLiteral("unins000.dll"));
        const QString manual = folder.path(QStringLiteral("Guida.pdf"));
        Run run = setUp(folder.path());
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(TestSupport::readBytes(store), kFirstAccessStore);
        QVERIFY(QFileInfo(manual).size() > 0);

        QVERIFY(PasswordStore::write(QStringLiteral("NUOVA123")));
        const QByteArray changed = TestSupport::readBytes(store);
        QVERIFY(QFile::remove(manual));
        run = setUp(folder.path());
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(TestSupport::readBytes(store), changed);
        QCOMPARE(PasswordStore::read(), QStringLiteral("NUOVA123"));
        QVERIFY(QFileInfo(manual).size() > 0);  // the manual is made anew
    }

    void notAPlainFile_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("store, a link") << "unins000.dll" << "link";
        QTest::newRow("store, a FIFO") << "unins000.dll" << "fifo";
        QTest::newRow("store, a folder") << "unins000.dll" << "folder";
        QTest::newRow("manual, a link") << "Guida.pdf" << "link";
        QTest::newRow("manual, a FIFO") << "Guida.pdf" << "fifo";
        // clang-format on
    }
    void notAPlainFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        TestSupport::ProgramFolder folder;
        QTemporaryDir elsewhere;
        const QString path = folder.path(name);
        const QString target = elsewhere.filePath(QStringLiteral("altro"));
        const QByteArray someoneElses = "di qualcun altro\n";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(someoneElses) == someoneElses.size());
        }
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(target, path));
        QVERIFY(TestSupport::notAFile(path, kind));

        const Run run = setUp(folder.path());
        QVERIFY(run.finished);
        QVERIFY(run.exitCode != 0);
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), kind == QLatin1String("link"));
        QCOMPARE(after.isDir(), kind == QLatin1String("folder"));
        QCOMPARE(TestSupport::readBytes(target), someoneElses);
    }
};

QTEST_MAIN(TestSetup)
#include "test_setup.moc"
