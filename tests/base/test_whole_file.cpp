#include "app/crypt.h"
#include "base/file_lock.h"
#include "base/whole_file.h"
#include "support/faults.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {
// Two users who share a group, as on a shared program folder.
constexpr uid_t kFirstUser = 65533;
constexpr uid_t kSecondUser = 65534;
constexpr gid_t kSharedGroup = 12345;

QString helper() { return TestSupport::archiveHelper(); }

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
    struct stat st = {};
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
QString draftOf(const QString& name, const char* digits)
{
    return QLatin1Char('.') + name + QLatin1String(".~kalvenor-bozza~") + QLatin1String(digits);
}

// The nameless files that this process holds open, as the copy of a file's
// earlier bytes is: where each lies and how much of its disk it takes.
struct Nameless {
    QString folder;
    qint64 allocated;
};
QList<Nameless> namelessFiles()
{
    QList<Nameless> found;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(fds.filePath(fd));
        char target[4096];
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        const QString path = n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString();
        struct stat st;
        if (path.startsWith(QLatin1Char('/')) && path.endsWith(QLatin1String(" (deleted)"))
            && ::stat(link.constData(), &st) == 0 && S_ISREG(st.st_mode))
            found.append({QFileInfo(path).absolutePath(), qint64(st.st_blocks) * 512});
    }
    return found;
}

// An access list as the system keeps it (the attribute
// system.posix_acl_access or, for a folder's default, posix_acl_default):
// the owner's, a user's, the group's, the mask's and the others' rights.
QByteArray accessList(uid_t user, int owner, int named, int group, int mask, int others)
{
    QByteArray list;
    const auto add = [&list](quint16 tag, quint16 rights, quint32 id) {
        char entry[8];
        qToLittleEndian(tag, entry);
        qToLittleEndian(rights, entry + 2);
        qToLittleEndian(id, entry + 4);
        list.append(entry, sizeof entry);
    };
    char version[4];
    qToLittleEndian(quint32(2), version);
    list.append(version, sizeof version);
    add(0x01, quint16(owner), quint32(-1));
    add(0x02, quint16(named), quint32(user));
    add(0x04, quint16(group), quint32(-1));
    add(0x10, quint16(mask), quint32(-1));
    add(0x20, quint16(others), quint32(-1));
    return list;
}

// The attribute's value, empty when the file has none.
QByteArray attribute(const QString& path, const char* name)
{
    char value[1024];
    const ssize_t n = ::lgetxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return n > 0 ? QByteArray(value, int(n)) : QByteArray();
}

bool setAttribute(const QString& path, const char* name, const QByteArray& value)
{
    return ::lsetxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

const char kAccessList[] = "system.posix_acl_access";
const char kDefaultList[] = "system.posix_acl_default";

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

    // Two users take turns at a file of the first one's, in a folder of
    // their group, the file opened to the second by the group or by an
    // access list: each of them can write it after the other, and the file
    // keeps its owner, group, permissions and list.
    void usersOfOneGroupTakeTurns_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byList");
        QTest::newRow("password store") << "unins000.dll" << false;
        QTest::newRow("export") << "Orari_Lavoro.xls" << false;
        QTest::newRow("password store, by an access list") << "unins000.dll" << true;
        QTest::newRow("export, by an access list") << "Orari_Lavoro.xls" << true;
        // clang-format on
    }
    void usersOfOneGroupTakeTurns()
    {
        QFETCH(QString, name);
        QFETCH(bool, byList);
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
        if (byList) {
            QVERIFY(giveAway(path, kFirstUser, kFirstUser, 0644));
            if (!setAttribute(path, kAccessList, accessList(kSecondUser, 6, 6, 4, 6, 4)))
                QSKIP("this file system keeps no access lists");
        } else {
            QVERIFY(giveAway(path, kFirstUser, kSharedGroup, 0664));
        }
        const Owner before = ownerOf(path);
        const QByteArray list = attribute(path, kAccessList);

        const auto write = [&](uid_t user, const char* text) {
            return runHelper(user, store ? QStringList{QStringLiteral("store"), path, QLatin1String(text)}
                                         : QStringList{QStringLiteral("export"), path, QStringLiteral("1")});
        };
        for (const auto& [user, text] :
             {std::pair{kSecondUser, "SECONDO"}, {kFirstUser, "PRIMO"}, {kSecondUser, "TERZO"}}) {
            QCOMPARE(write(user, text), 0);
            const Owner after = ownerOf(path);
            QCOMPARE(after.uid, before.uid);
            QCOMPARE(after.gid, before.gid);
            QCOMPARE(after.mode, before.mode);
            QCOMPARE(attribute(path, kAccessList), list);
        }
        if (store)
            QVERIFY(TestSupport::readAll(path).contains(TCrypt::Encripta(QStringLiteral("TERZO"))));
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

    // The drafts that a write ended half way left go, whatever their age;
    // nothing else does: not a user's copy of the file, whatever its name,
    // nor the draft of a write under way, whatever its time.
    void onlyLeftoverDraftsCleared()
    {
        TestSupport::ProgramFolder folder;
        const QString name = QStringLiteral("Orari_Lavoro.xls");
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("bilancio.ods"));
        writeFile(target, "the user's own");
        const QString oldDraft = draftOf(name, "00a1b2c3d4e5f678");
        const QString newDraft = draftOf(name, "3e5e11264a6fbb01");
        const QString heldDraft = draftOf(name, "77e5e11264a6fbb0");
        const QString link = draftOf(name, "0000000000000001");
        const QString folderNamed = draftOf(name, "0000000000000002");
        const QString otherFile = draftOf(QStringLiteral("Personale_Interno.xls"), "0000000000000003");
        const QString otherUser = draftOf(name, "0000000000000004");
        const QStringList userCopies{name + QLatin1String(".settembre2024"), name + QLatin1String(".copiadisicura"),
                                     QStringLiteral("unins000.dll.copiadisicura"),
                                     name + QLatin1String(".00a1b2c3d4e5f")};
        // A draft takes the mode of the file it replaces, which may let its
        // owner write it and not read it.
        const QString writeOnlyDraft = draftOf(name, "00000000000000f5");
        for (const QString& file : QStringList{oldDraft, newDraft, heldDraft, otherFile, writeOnlyDraft} + userCopies)
            writeFile(folder.path(file), "draft");
        QVERIFY(QFile::setPermissions(folder.path(writeOnlyDraft), QFile::WriteOwner));
        QVERIFY(QFile::link(target, folder.path(link)));
        QVERIFY(QDir(folder.path()).mkdir(folderNamed));
        QStringList kept = QStringList{heldDraft, link, folderNamed, otherFile} + userCopies;
        if (!TestSupport::permissionsApply()) {  // only the administrator makes another user's file
            writeFile(folder.path(otherUser), "draft");
            if (giveAway(folder.path(otherUser), kFirstUser, kSharedGroup, 0644))
                kept << otherUser;
            else
                QVERIFY(QFile::remove(folder.path(otherUser)));
        }
        for (const QString& entry : entries(folder.path()))
            QVERIFY(TestSupport::makeOld(folder.path(entry), entry == newDraft ? 0 : 600));
        // Another workstation's write under way, its clock hours behind.
        const int held = ::open(QFile::encodeName(folder.path(heldDraft)).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(held >= 0 && FileLock::exclusive(held, 0));

        QVERIFY(WholeFile::replace(folder.path(name), "new"));
        ::close(held);
        kept << name;
        kept.sort();
        QCOMPARE(entries(folder.path()), kept);
        QCOMPARE(TestSupport::readBytes(target), QByteArray("the user's own"));
        for (const QString& copy : userCopies)
            QCOMPARE(TestSupport::readBytes(folder.path(copy)), QByteArray("draft"));
    }

    // A write under way keeps its draft from the clean-up of another write
    // of the file, which a clock set ahead would take for a leftover: both
    // writes succeed, the later one whole.
    void runningWriteKeepsItsDraft()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        WholeFileWriter first(path);
        QVERIFY(first.open());
        QVERIFY(first.write("first"));
        const QStringList drafts = entries(folder.path());
        QCOMPARE(drafts.size(), 1);
        QVERIFY(TestSupport::makeOld(folder.path(drafts.first()), 11));

        QVERIFY(WholeFile::replace(path, "second"));
        QVERIFY(first.commit());
        QCOMPARE(TestSupport::readBytes(path), QByteArray("first"));
        QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("Orari_Lavoro.xls")});
    }

    // Two writers of one file at once: the second waits for the first and
    // then writes, or, while the first holds on, fails; never are both told
    // done with a file that mixes them. Through a draft and in place.
    void writersTakeTurns_data()
    {
        // clang-format off
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<bool>("firstHoldsOn");
        QTest::newRow("draft, the second after the first") << false << false;
        QTest::newRow("draft, the first holds on") << false << true;
        QTest::newRow("in place, the second after the first") << true << false;
        QTest::newRow("in place, the first holds on") << true << true;
        // clang-format on
    }
    void writersTakeTurns()
    {
        QFETCH(bool, inPlace);
        QFETCH(bool, firstHoldsOn);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        writeFile(path, QByteArray(3 << 20, 'e'));
        if (inPlace && !forceInPlace(folder.path(), path))
            QSKIP("this system gives no file to another user");
        const QByteArray firstBytes(1 << 20, 'a');
        const QByteArray secondBytes(2 << 20, 'b');
        WholeFileWriter first(path, WholeFileWriter::InPlace);
        QVERIFY(first.open());
        QVERIFY(first.write(firstBytes.left(1000)));

        bool secondWritten = false;
        std::thread second([&] { secondWritten = WholeFile::replace(path, secondBytes, WholeFileWriter::InPlace); });
        const auto joined = qScopeGuard([&second] {
            if (second.joinable())
                second.join();
        });
        if (firstHoldsOn)
            second.join();
        else
            QTRY_VERIFY(Faults::busyLocks() > 0);  // the second waits
        const bool firstWritten = first.write(firstBytes.mid(1000)) && first.commit();
        if (second.joinable())
            second.join();
        QVERIFY(firstWritten);
        QCOMPARE(secondWritten, !firstHoldsOn);
        QVERIFY(TestSupport::readBytes(path) == (firstHoldsOn ? firstBytes : secondBytes));
        QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("Orari_Lavoro.xls")});
    }

    // Where the file system keeps no locks, nothing would keep two writers
    // apart in place: the write in place is refused, the one through a
    // draft goes on.
    void noWriteInPlaceWithoutLocks_data()
    {
        // clang-format off
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("through a draft") << false;
        QTest::newRow("in place") << true;
        // clang-format on
    }
    void noWriteInPlaceWithoutLocks()
    {
        QFETCH(bool, inPlace);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        writeFile(path, "earlier");
        if (inPlace && !forceInPlace(folder.path(), path))
            QSKIP("this system gives no file to another user");
        Faults::refuseLocks(ENOLCK);
        QCOMPARE(WholeFile::replace(path, "new", WholeFileWriter::InPlace), !inPlace);
        Faults::reset();
        QCOMPARE(TestSupport::readBytes(path), QByteArray(inPlace ? "earlier" : "new"));
    }

    // Two users write one file at the same moment, each in place (another
    // user's file): one is told done, the other fails, and the file is the
    // first one's whole.
    void twoUsersAtOnce_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::newRow("password store") << "unins000.dll";
        QTest::newRow("export") << "Orari_Lavoro.xls";
        // clang-format on
    }
    void twoUsersAtOnce()
    {
        QFETCH(QString, name);
        const bool store = name == QLatin1String("unins000.dll");
        if (TestSupport::permissionsApply() ? store : runHelper(kSecondUser, {}) != 2)
            QSKIP("only the system's administrator runs the two users");
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(name);
        if (store)
            folder.installStore();
        else
            writeFile(path, "earlier");
        QStringList second = store ? QStringList{QStringLiteral("store"), path, QStringLiteral("SECONDO")}
                                   : QStringList{QStringLiteral("export"), path, QStringLiteral("2")};
        uid_t secondUser = 0;
        if (TestSupport::permissionsApply()) {
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QVERIFY(giveAway(folder.path(), 0, kSharedGroup, 02775));
            QVERIFY(giveAway(path, kFirstUser, kSharedGroup, 0664));
            Faults::refuseChown(true);
            secondUser = kSecondUser;
        }
        // Longer than the earlier store: a store all the while it is written.
        const QByteArray firstBytes =
            "[Accesso]\nValore=" + TCrypt::Encripta(QStringLiteral("PRIMO").repeated(6)).toLatin1() + '\n';
        WholeFileWriter first(path, WholeFileWriter::InPlace);
        QVERIFY(first.open());
        QVERIFY(first.write(firstBytes));

        const int secondExit = runHelper(secondUser, second);
        QVERIFY(first.commit());
        QCOMPARE(secondExit, 1);
        QCOMPARE(TestSupport::readBytes(path), firstBytes);
    }

    // The file keeps its access lists: one that lets another user write it
    // stays, and one that the folder would give a new file is not given.
    // Where a list cannot be carried over, the file is written in place.
    void keepsAccessLists_data()
    {
        // clang-format off
        QTest::addColumn<bool>("listOnTheFile");
        QTest::addColumn<bool>("attributesRefused");
        QTest::newRow("a list that lets another user write") << true << false;
        QTest::newRow("the folder's default list, not on the file") << false << false;
        QTest::newRow("a list that cannot be given to a draft") << true << true;
        // clang-format on
    }
    void keepsAccessLists()
    {
        QFETCH(bool, listOnTheFile);
        QFETCH(bool, attributesRefused);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        writeFile(path, "earlier");
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray list = accessList(kSecondUser, 6, 6, 4, 6, 4);  // rw- rw- r-- mask rw- r--
        if (!setAttribute(listOnTheFile ? path : folder.path(), listOnTheFile ? kAccessList : kDefaultList, list))
            QSKIP("this file system keeps no access lists");
        const Owner before = ownerOf(path);
        Faults::refuseAttributes(attributesRefused);

        QVERIFY(WholeFile::replace(path, "new", WholeFileWriter::InPlace));
        QCOMPARE(TestSupport::readBytes(path), QByteArray("new"));
        QCOMPARE(attribute(path, kAccessList), listOnTheFile ? list : QByteArray());
        QCOMPARE(ownerOf(path).mode, before.mode);
        QCOMPARE(ownerOf(path).inode == before.inode, attributesRefused);
    }

    // The copy of the earlier bytes of a file written in place lies on a
    // disk: beside the file, else in the temporary folder or /var/tmp,
    // whichever is not in memory.
    void inPlaceCopyOnADisk_data()
    {
        // clang-format off
        QTest::addColumn<bool>("temporaryInMemory");
        QTest::newRow("temporary folder in memory") << true;
        QTest::newRow("temporary folder on a disk") << false;
        // clang-format on
    }
    void inPlaceCopyOnADisk()
    {
        QFETCH(bool, temporaryInMemory);
        TestSupport::ProgramFolder folder;
        QTemporaryDir temporary;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        writeFile(path, QByteArray(1 << 20, 'e'));
        if (!forceInPlace(folder.path(), path))
            QSKIP("this system gives no file to another user");
        const TestSupport::TemporaryFolderAt temporaryFolder(temporary.path());
        if (temporaryInMemory)
            Faults::inMemory(temporary.path());

        WholeFileWriter writer(path, WholeFileWriter::InPlace);
        QVERIFY(writer.open());
        const QList<Nameless> copies = namelessFiles();
        QCOMPARE(copies.size(), 1);
        // Beside the file where its folder takes new files (the administrator's).
        const QString expected = !TestSupport::permissionsApply() ? QDir(folder.path()).canonicalPath()
                                 : temporaryInMemory              ? QStringLiteral("/var/tmp")
                                                                  : QDir(temporary.path()).canonicalPath();
        QCOMPARE(copies.first().folder, expected);
        QVERIFY(writer.write("new") && writer.commit());
        QVERIFY(namelessFiles().isEmpty());
    }

    // Where no disk takes the copy and both temporary folders are in memory,
    // it is kept in memory where it fits with room to spare; otherwise the
    // write is refused for want of room.
    void inPlaceCopyInMemory_data()
    {
        constexpr qint64 kMiB = 1 << 20;
        // clang-format off
        QTest::addColumn<bool>("bothInMemory");  // else /var/tmp is a full disk
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("free");  // of a 64 MiB tmpfs
        QTest::addColumn<bool>("kept");
        QTest::newRow("both in memory, 6 kB") << true << qint64(6000) << 64 * kMiB << true;
        QTest::newRow("40 MiB, /var/tmp full") << false << 40 * kMiB << 64 * kMiB << true;
        QTest::newRow("40 MiB, too little to spare, /var/tmp full") << false << 40 * kMiB << 50 * kMiB << false;
        QTest::newRow("both in memory, 40 MiB, too little to spare") << true << 40 * kMiB << 50 * kMiB << false;
        // clang-format on
    }
    void inPlaceCopyInMemory()
    {
        QFETCH(bool, bothInMemory);
        QFETCH(qint64, size);
        QFETCH(qint64, free);
        QFETCH(bool, kept);
        TestSupport::ProgramFolder folder;
        QTemporaryDir memory, disk;
        const QString temporary = memory.filePath(QStringLiteral("tmp"));
        const QString second = bothInMemory ? memory.filePath(QStringLiteral("var-tmp")) : disk.path();
        QVERIFY(QDir().mkpath(temporary) && QDir().mkpath(second));
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        const QByteArray earlier(int(size), 'e');
        writeFile(path, earlier);
        if (!forceInPlace(folder.path(), path))
            QSKIP("this system gives no file to another user");
        const TestSupport::TemporaryFolderAt temporaryFolder(temporary);
        EarlierCopy::setSecondTemporaryFolderForTests(second);
        Faults::inMemory(memory.path(), qint64(64) << 20, free);
        // The program's folder takes no new file: its owner's, or full.
        QStringList full;
        if (!TestSupport::permissionsApply())
            full << folder.path();
        if (!bothInMemory)
            full << second;
        Faults::noRoomIn(full);

        WholeFileWriter writer(path, WholeFileWriter::InPlace);
        QCOMPARE(writer.open(), kept);
        QCOMPARE(writer.lackedRoom(), !kept);
        if (kept) {
            const QList<Nameless> copies = namelessFiles();
            QCOMPARE(copies.size(), 1);
            QCOMPARE(copies.first().folder, QDir(temporary).canonicalPath());
            Faults::noRoomIn({});  // the file itself has its room
            QVERIFY(writer.write("new") && writer.commit());
        }
        Faults::reset();
        QVERIFY(TestSupport::readBytes(path) == (kept ? QByteArray("new") : earlier));
    }

    // A sparse earlier file: its copy takes only the room of its data, and
    // put back after a failure, the file reads as it did, its holes still
    // holes.
    void inPlaceCopyOfASparseFile()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        constexpr qint64 kSize = qint64(256) << 20;
        const QByteArray data = randomBytes(64 << 10);
        const qint64 places[] = {0, kSize / 2, kSize - data.size()};
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(kSize));
            for (const qint64 at : places)
                QVERIFY(f.seek(at) && f.write(data) == data.size());
        }
        if (!forceInPlace(folder.path(), path))
            QSKIP("this system gives no file to another user");
        struct stat before = {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
        if (before.st_blocks * 512 > 4 * data.size())
            QSKIP("this file system keeps no holes");

        WholeFileWriter writer(path, WholeFileWriter::InPlace);
        QVERIFY(writer.open());
        const QList<Nameless> copies = namelessFiles();
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies.first().allocated <= 4 * data.size(), qPrintable(QString::number(copies.first().allocated)));
        QVERIFY(writer.write(QByteArray(kSize / 2 + 4096, 'n')));
        Faults::failSyncs(folder.path(), Faults::Syncs::OfFiles);
        QVERIFY(!writer.commit());
        Faults::reset();

        struct stat after = {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &after) == 0);
        QCOMPARE(after.st_size, before.st_size);
        QVERIFY2(after.st_blocks <= 2 * before.st_blocks, qPrintable(QString::number(after.st_blocks)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const qint64 at : places)
            QVERIFY(f.seek(at) && f.read(data.size()) == data);
        QVERIFY(f.seek(data.size()) && f.read(1 << 20) == QByteArray(1 << 20, '\0'));
    }

    // No disk has room for the earlier bytes: the write fails as such, the
    // file as it was.
    void noRoomForTheEarlierBytes()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Orari_Lavoro.xls"));
        writeFile(path, "earlier");
        if (!forceInPlace(folder.path(), path))
            QSKIP("this system gives no file to another user");
        Faults::noRoomIn({folder.path(), QDir::tempPath(), QStringLiteral("/var/tmp")});
        bool lackedRoom = false;
        QVERIFY(!WholeFile::replace(path, "new", WholeFileWriter::InPlace, &lackedRoom));
        QVERIFY(lackedRoom);
        Faults::reset();
        QCOMPARE(TestSupport::readBytes(path), QByteArray("earlier"));
        QVERIFY(WholeFile::replace(path, "new", WholeFileWriter::InPlace, &lackedRoom));
        QVERIFY(!lackedRoom);
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_whole_file.moc"
