#include "app/password_store.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

// The build's set-up of the program folder, run as the build runs it: what
// the folder misses is laid out at every build, the store only where there
// is none, so that a rebuild never undoes a password change; anything at the
// store's or the manual's name that is not a plain file stops it, left as it is.

namespace {
const QByteArray kFirstAccessStore = "[Accesso]\nValore=3E55477FF6785ABAA34419E10AA4\n";

struct Run {
    bool finished = false;
    int exitCode = -1;
};

Run setUp(const QString& folder, QStringList options = {})
{
    QProcess setup;
    setup.start(QStringLiteral(KALVENOR_SETUP), options << folder);
    Run run;
    run.finished = setup.waitForFinished(20000);
    if (!run.finished) {
        setup.kill();
        setup.waitForFinished();
    }
    run.exitCode = setup.exitCode();
    return run;
}

// A project of its own that lays out a program folder with the build's own
// rule and the setup tool: the build's layout step, in a folder that a test
// may change.
class LayoutProject {
public:
    LayoutProject()
    {
        QFile lists(dir_.filePath(QStringLiteral("CMakeLists.txt")));
        const QByteArray text =
            "cmake_minimum_required(VERSION 3.21)\n"
            "project(layout NONE)\n"
            "add_executable(kalvenor-setup IMPORTED)\n"
            "set_target_properties(kalvenor-setup PROPERTIES IMPORTED_LOCATION \"" KALVENOR_SETUP
            "\")\n"
            "include(\"" KALVENOR_SOURCE_DIR
            "/cmake/program_folder.cmake\")\n"
            "kalvenor_program_folder(\"${CMAKE_SOURCE_DIR}/Kalvenor\")\n";
        configured_ = lists.open(QIODevice::WriteOnly) && lists.write(text) == text.size() && lists.flush()
                      && run({QStringLiteral("-G"), QStringLiteral(KALVENOR_GENERATOR), QStringLiteral("-S"),
                              dir_.path(), QStringLiteral("-B"), dir_.filePath(QStringLiteral("build"))});
    }
    bool configured() const { return configured_; }
    bool build() const { return run({QStringLiteral("--build"), dir_.filePath(QStringLiteral("build"))}); }
    QString path(const QString& name) const { return dir_.filePath(QStringLiteral("Kalvenor/") + name); }

private:
    bool run(const QStringList& args) const
    {
        QProcess cmake;
        cmake.start(QStringLiteral(KALVENOR_CMAKE), args);
        const bool ended = cmake.waitForFinished(120000);
        if (!ended || cmake.exitStatus() != QProcess::NormalExit || cmake.exitCode() != 0)
            qWarning() << cmake.readAllStandardOutput() << cmake.readAllStandardError();
        return ended && cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0;
    }

    QTemporaryDir dir_;
    bool configured_ = false;
};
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
        QVERIFY(QFileInfo(manual).size() > 0);  // the manual is laid out again

        // As the build runs it when the help texts change: the manual anew, the store kept.
        QVERIFY(QFile::resize(manual, 1));
        run = setUp(folder.path(), {QStringLiteral("--manuale")});
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFileInfo(manual).size() > 1);
        QCOMPARE(TestSupport::readBytes(store), changed);
    }

    // Every build lays out what the folder misses, also while the manual is
    // up to date: a store deleted (to go back to the first-access password)
    // is back; what is there, a changed store and the manual, stays untouched.
    void everyBuildLaysOutWhatIsMissing()
    {
        const LayoutProject project;
        QVERIFY(project.configured());
        QVERIFY(project.build());
        const QString store = project.path(QStringLiteral("unins000.dll"));
        const QString manual = project.path(QStringLiteral("Guida.pdf"));
        QCOMPARE(TestSupport::readBytes(store), kFirstAccessStore);
        QVERIFY(QFileInfo(manual).size() > 0);

        QVERIFY(PasswordStore::writeTo(store, QStringLiteral("NUOVA123")));
        const QByteArray changed = TestSupport::readBytes(store);
        const QDateTime manualTime = QFileInfo(manual).lastModified();
        QVERIFY(project.build());
        QCOMPARE(TestSupport::readBytes(store), changed);
        QCOMPARE(QFileInfo(manual).lastModified(), manualTime);

        QVERIFY(QFile::remove(store));
        QVERIFY(project.build());
        QCOMPARE(TestSupport::readBytes(store), kFirstAccessStore);
        QCOMPARE(QFileInfo(manual).lastModified(), manualTime);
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
