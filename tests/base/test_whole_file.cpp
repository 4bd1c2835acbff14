#include "app/crypt.h"
#include "base/whole_file.h"
#include "support/faults.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Two users who share a group, as on a shared program folder.
constexpr uid_t kFirstUser = 65533;
constexpr uid_t kSecondUser = 65534;
constexpr gid_t kSharedGroup = 12345;

QString helper() { return QStringLiteral(KALVENOR_BIN_DIR "/tests/archive_helper"); }

// The helper run as the user (0: as this process is), a member of the
// shared group; its exit code, or -1 when it did not end.
int runHelper(uid_t user, const QStringList& args, QByteArray* output = nullptr)
{
    QProcess p;
    if (user != 0)
        p.setChildProcessModifier([user] {
            const gid_t groups[] = {kSharedGroup};
            if (::setgroups(1, groups) != 0 || ::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0)
                ::_exit(3);
        });
    p.start(helper(), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitCode();
}

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    ino_t inode;
};

Owner ownerOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return {st.st_uid, st.st_gid, st.st_mode & 07777, st.st_ino};
}

bool giveAway(const QString& path, uid_t uid, gid_t gid, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), uid, gid) == 0 && ::chmod(name.constData(), mode) == 0;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A draft's name, as the writer gives it.
QString draftOf(const QString& name, const char* digits) { return name + QLatin1Char('.') + QLatin1String(digits); }

// Makes the next write of the file go in place: as the system's
// administrator, the file becomes another user's that the process may not
// give a draft to; as anyone else, the folder takes no new file. False where
// the system gives no file to another user.
bool forceInPlace(const QString& folder, const QString& path)
{
    if (TestSupport::permissionsApply())
        return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    Faults::refuseChown(true);
    return giveAway(path, kFirstUser, kSharedGroup, 0664);
}
}

class TestWholeFile : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    // The file keeps its owner, group and permissions, through a draft that
    // takes them or, where the system does not let the draft take them,
    // written in place.
    void keepsOwnerGroupAndMode_data()
    {
        // clang-format off
        QTest::addColumn<bool>("chownRefused");
        QTest::newRow("given to the draft") << false;
        QTest::newRow("written in place") << true;
        // clang-format on
    }
    void keepsOwnerGroupAndMode()
    {
        QFETCH(bool, chownRefused);
        if (TestSupport::permissionsApply())
            QSKIP("only the system's administrator makes a file of another user's");
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        writeFile(path, "earlier");
        if (!giveAway(path, kFirstUser, kSharedGroup, 0664))
            QSKIP("this system gives no file to another user");
        const Owner before = ownerOf(path);
        Faults::refuseChown(chownRefused);

        QVERIFY(WholeFile::replace(path, "new"));
        QCOMPARE(TestSupport::readBytes(path), QByteArray("new"));
        const Owner after = ownerOf(path);
        QCOMPARE(after.uid, kFirstUser);
        QCOMPARE(after.gid, kSharedGroup);
        QCOMPARE(after.mode, mode_t(0664));
        QCOMPARE(after.inode == before.inode, chownRefused);
        QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("Orari_Lavoro.xls")});
    }

    // Two users of one group take turns at a file of the first one's, in a
    // folder of the group: each of them can write it after the other.
    void usersOfOneGroupTakeTurns_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::newRow("password store") << "unins000.dll";
        QTest::newRow("export") << "Orari_Lavoro.xls";
        // clang-format on
    }
    void usersOfOneGroupTakeTurns()
    {
        QFETCH(QString, name);
        if (TestSupport::permissionsApply())
            QSKIP("only the system's administrator runs the two users");
        if (runHelper(kSecondUser, {}) != 2)
            QSKIP("another user cannot run the helper from this build folder");
        TestSupport::ProgramFolder folder;
        QVERIFY(giveAway(folder.path(), 0, kSharedGroup, 02775));
        const QString path = folder.path(name);
        const bool store = name == QLatin1String("unins000.dll");
        if (store)
            folder.installStore();
        else
            writeFile(path, "earlier");
        QVERIFY(giveAway(path, kFirstUser, kSharedGroup, 0664));

        const auto write = [&](uid_t user, const char* text) {
            return runHelper(user, store ? QStringList{QStringLiteral("store"), path, QLatin1String(text)}
                                         : QStringList{QStringLiteral("export"), path, QStringLiteral("1")});
        };
        QCOMPARE(write(kSecondUser, "SECONDO"), 0);
        Owner after = ownerOf(path);
        QCOMPARE(after.uid, kFirstUser);
        QCOMPARE(after.gid, kSharedGroup);
        QCOMPARE(after.mode, mode_t(0664));
        QCOMPARE(write(kFirstUser, "PRIMO"), 0);
        QCOMPARE(ownerOf(path).uid, kFirstUser);
        if (store)
            QVERIFY(TestSupport::readAll(path).contains(TCrypt::Encripta(QStringLiteral("PRIMO"))));
        else
            QCOMPARE(TestSupport::readBytes(path), QByteArray(1 << 20, 'n'));
        QCOMPARE(entries(folder.path()), QStringList{name});
    }

    // Written in place, the file gets its earlier bytes back on any failure,
    // also when the new bytes are longer or shorter; a disk that refuses
    // every write leaves it as it was.
    void inPlaceFailurePutsTheEarlierBack_data()
    {
        // clang-format off
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("newSize");
        QTest::newRow("a write fails part way") << "break" << 400000;
        QTest::newRow("every write fails") << "full" << 400000;
        QTest::newRow("the sync fails") << "sync" << 400000;
        QTest::newRow("the sync fails, the new file shorter") << "sync" << 1000;
        // clang-format on
    }
    void inPlaceFailurePutsTheEarlierBack()
    {
        QFETCH(QString, fault);
        QFETCH(int, newSize);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        const QByteArray earlier = randomBytes(300000);
        writeFile(path, earlier);
        if (!forceInPlace(folder.path(), path))
            QSKIP("this system gives no file to another user");
        const ino_t inode = ownerOf(path).inode;
        if (fault == QLatin1String("break"))
            Faults::breakWriteIn(folder.path(), 150000);
        else if (fault == QLatin1String("full"))
            Faults::fullFolder(folder.path());
        else
            Faults::failSyncs(folder.path(), Faults::Syncs::OfFiles);

        QVERIFY(!WholeFile::replace(path, QByteArray(newSize, 'n'), WholeFileWriter::InPlace));
        Faults::reset();
        QCOMPARE(ownerOf(path).inode, inode);
        QVERIFY(TestSupport::readBytes(path) == earlier);
        QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("Orari_Lavoro.xls")});
    }

    // Written in place, a large file does not take its size again in memory.
    void inPlaceHoldsNoCopyInMemory()
    {
        constexpr int kMiB = 128;
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray chunk(1 << 20, 'e');
            for (int i = 0; i < kMiB; ++i)
                QCOMPARE(f.write(chunk), chunk.size());
        }
        QStringList args{QStringLiteral("export"), path, QString::number(kMiB)};
        if (!forceInPlace(folder.path(), path))
            QSKIP("this system gives no file to another user");
        if (!TestSupport::permissionsApply())
            args << QStringLiteral("refuse-chown");
        const ino_t inode = ownerOf(path).inode;
        QByteArray risen;
        QCOMPARE(runHelper(0, args, &risen), 0);
        QCOMPARE(ownerOf(path).inode, inode);  // written in place
        QCOMPARE(QFileInfo(path).size(), qint64(kMiB) << 20);
        QVERIFY2(risen.trimmed().toDouble() < kMiB / 3.0, risen.constData());
    }

    // The drafts that a write ended half way left: this user's drafts of
    // the same file go once ten minutes old; nothing else does.
    void staleDraftsCleared()
    {
        TestSupport::ProgramFolder folder;
        const QString name = QStringLiteral("Orari_Lavoro.xls");
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("bilancio.ods"));
        writeFile(target, "the user's own");
        const QString oldDraft = draftOf(name, "00a1b2c3d4e5f");
        const QString recentDraft = draftOf(name, "3w5e11264sgsf");
        const QString userCopy = draftOf(name, "vecchio");
        const QString link = draftOf(name, "0000000000001");
        const QString folderNamed = draftOf(name, "0000000000002");
        const QString otherFile = draftOf(QStringLiteral("Personale_Interno.xls"), "0000000000003");
        const QString otherUser = draftOf(name, "0000000000004");
        for (const QString& file : {oldDraft, recentDraft, userCopy, otherFile})
            writeFile(folder.path(file), "draft");
        QVERIFY(QFile::link(target, folder.path(link)));
        QVERIFY(QDir(folder.path()).mkdir(folderNamed));
        QStringList kept{recentDraft, userCopy, link, folderNamed, otherFile};
        if (!TestSupport::permissionsApply()) {  // only the administrator makes another user's file
            writeFile(folder.path(otherUser), "draft");
            if (giveAway(folder.path(otherUser), kFirstUser, kSharedGroup, 0644))
                kept << otherUser;
            else
                QVERIFY(QFile::remove(folder.path(otherUser)));
        }
        for (const QString& entry : entries(folder.path()))
            QVERIFY(TestSupport::makeOld(folder.path(entry), entry == recentDraft ? 2 : 20));

        QVERIFY(WholeFile::replace(folder.path(name), "new"));
        kept << name;
        kept.sort();
        QCOMPARE(entries(folder.path()), kept);
        QCOMPARE(TestSupport::readBytes(target), QByteArray("the user's own"));
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_whole_file.moc"
