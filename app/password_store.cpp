#include "app/password_store.h"

#include "app/crypt.h"
#include "app/settings_copy.h"
#include "base/descriptor_path.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "base/leftovers.h"
#include "base/program.h"
#include "base/test_seams.h"
#include "base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
}

namespace PasswordStore {

QString fileName() { return Program::path(QStringLiteral("unins000.dll")); }

namespace {
// A store holds a line or two: a larger file at its name is not one, and is
// refused before it is read.
constexpr qint64 kMostBytes = qint64(64) * 1024;

// The value of a key ("Section/Key") in the INI text, as Qt's INI reading
// has always found it, which is what answers: the bytes reach it through a
// copy of this process's alone.
QString iniValue(const QByteArray& text, const QString& key)
{
    const SettingsCopy copy(text);
    if (copy.path().isEmpty())
        throw TCrypt::ConversionError("store unreadable");
    const QSettings ini(copy.path(), QSettings::IniFormat);
    if (ini.status() == QSettings::AccessError)
        throw TCrypt::ConversionError("store unreadable");
    return ini.value(key, QString()).toString();
}
}

QString read(QByteArray* bytes)
{
    // Read from the one descriptor that was checked: a plain file, no link,
    // no FIFO, of a store's size. A missing store reads as empty.
    QByteArray text;
    if (!WholeFile::read(fileName(), text, kMostBytes) && errno != ENOENT)
        throw TCrypt::ConversionError("store unreadable");
    if (bytes)
        *bytes = text;
    return TCrypt::Desencripta(iniValue(text, kSection + QLatin1Char('/') + kKey));
}

namespace {
// The copies of the store in the edit folder, and what QSettings may leave
// beside one of them: its lock file, the draft of its own save.
const char* const kCopies[] = {"originale.ini", "modificata.ini", "riletta.ini"};

bool isScratchEntry(const QByteArray& name)
{
    for (const char* copy : kCopies) {
        const QByteArray start = QByteArray(copy) + '.';
        const QByteArray rest = name.mid(start.size());
        if (name == copy || name == start + "lock"
            || (name.startsWith(start) && rest.size() == 6
                && std::all_of(rest.cbegin(), rest.cend(), [](char c) { return std::isalnum(uchar(c)); })))
            return true;
    }
    return false;
}

// A folder of this process's own beside the store (mode 0700), reached
// through its descriptor: no one else can put a link in it, nor another
// folder in its place, while QSettings works on copies of the store there.
// Where the system gives no names of descriptors, the folder is made in the
// temporary folder instead, reached by its name: nobody else may rename
// what this user made there. Its lock file is held while it lives, so that
// no clean-up takes it for the leftover of a change ended half way.
class ScratchFolder {
public:
    explicit ScratchFolder(const QString& store)
    {
        const QByteArray name = QFile::encodeName(QFileInfo(store).fileName());
        makeIn(QFile::encodeName(QFileInfo(store).absolutePath()), name);
        path_ = DescriptorPath::of(fd_);
        if (path_.isEmpty() && lock_ >= 0) {
            remove();
            makeIn(QFile::encodeName(QDir::tempPath()), name);
            path_ = QFile::decodeName(name_);
        }
    }
    ~ScratchFolder() { remove(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A new file in the folder holding the bytes, every write checked; its
    // path for QSettings.
    bool put(const char* copy, const QByteArray& bytes, QString& path) const
    {
        if (lock_ < 0)
            return false;
        const int fd = ::openat(fd_, copy, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const bool written = fd >= 0 && FileIo::writeAll(fd, bytes.constData(), bytes.size());
        if (fd < 0 || ::close(fd) != 0 || !written)
            return false;
        path = path_ + QLatin1Char('/') + QLatin1String(copy);
        return true;
    }

private:
    void makeIn(const QByteArray& folder, const QByteArray& name)
    {
        Leftovers::removeEditFolders(folder, name, isScratchEntry);
        for (int attempt = 0; attempt < 4 && lock_ < 0; ++attempt)
            if (!make(folder + '/' + Leftovers::editFolderTemplate(name)))
                break;
    }

    // False when no folder can be made; true also when a clean-up removed
    // the new folder before its lock was taken, to make another.
    bool make(QByteArray name)
    {
        if (!::mkdtemp(name.data()))
            return false;
        name_ = name;
        fd_ = ::open(name_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
            remove();
            return false;
        }
        lock_ = ::openat(fd_, Leftovers::kLockFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const bool held = lock_ >= 0 && (FileLock::exclusive(lock_, 1000) || FileLock::refused(errno));
        struct stat named, lock;
        if (!held || ::lstat(name_.constData(), &named) != 0 || named.st_ino != st.st_ino
            || ::fstatat(fd_, Leftovers::kLockFile, &named, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(lock_, &lock) != 0
            || named.st_ino != lock.st_ino) {
            remove();
            return held;
        }
        return true;
    }

    void remove()
    {
        // The copies and what QSettings may have left, the lock file, then
        // the folder.
        if (fd_ >= 0)
            Leftovers::emptyFolder(fd_, isScratchEntry);
        if (!name_.isEmpty())
            ::rmdir(name_.constData());
        for (int* fd : {&lock_, &fd_}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
        name_.clear();
    }

    QByteArray name_;
    QString path_;  // what QSettings is given for the folder
    int fd_ = -1;
    int lock_ = -1;
};

// The store's bytes with the new value: QSettings edits the INI text, but
// writes through a QSaveFile of its own that Qt 6.4 may commit after a
// failed write and that follows a link at the name it writes, and answers
// later reads of that file from its cache. So it edits a copy in a folder of
// the program's own; the copy's bytes are checked through another that
// QSettings reads afresh. The folder is gone when this returns.
bool edited(const QString& path, const QByteArray& before, const QString& key, const QString& value, QByteArray& after)
{
    const ScratchFolder scratch(path);
    QString original, draft, copy;
    if (!scratch.put(kCopies[0], before, original) || !scratch.put(kCopies[1], before, draft))
        return false;
    {
        QSettings ini(draft, QSettings::IniFormat);
        ini.setValue(key, value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    if (!WholeFile::read(draft, after, kMostBytes) || !scratch.put(kCopies[2], after, copy))
        return false;
    const QSettings expected(original, QSettings::IniFormat);
    const QSettings written(copy, QSettings::IniFormat);
    QStringList keys = expected.allKeys();
    if (!keys.contains(key))
        keys.append(key);
    if (written.status() != QSettings::NoError || written.allKeys().size() != keys.size())
        return false;
    for (const QString& k : keys)
        if (written.value(k) != (k == key ? QVariant(value) : expected.value(k)))
            return false;
    return true;
}

std::function<void()>& beforeChangeCommits()
{
    static std::function<void()> hook;
    return hook;
}
const TestSeams::Reset resetHook([] { beforeChangeCommits() = nullptr; });

// The store at the path with the new password, made from `earlier` where
// given: then only over a store that still holds those bytes.
bool replace(const QString& path, const QByteArray* earlier, const QString& password, bool* lackedRoom)
{
    // The edit folder is removed before the store is replaced, so that the
    // folder's sync after the replacement keeps both on the disk.
    if (lackedRoom)
        *lackedRoom = false;
    QByteArray before;
    if (earlier)
        before = *earlier;
    else if (!WholeFile::read(path, before, kMostBytes) && errno != ENOENT)
        return false;
    QByteArray after;
    if (!edited(path, before, kSection + QLatin1Char('/') + kKey, TCrypt::Encripta(password).trimmed(), after))
        return false;
    if (earlier && beforeChangeCommits())
        beforeChangeCommits()();
    WholeFileWriter writer(path);
    const bool replaced =
        writer.open() && (!earlier || writer.earlierHolds(*earlier)) && writer.write(after) && writer.commit();
    if (lackedRoom)
        *lackedRoom = writer.lackedRoom();
    return replaced;
}
}

bool writeTo(const QString& path, const QString& password, bool* lackedRoom)
{
    return replace(path, nullptr, password, lackedRoom);
}

bool write(const QString& password, bool* lackedRoom) { return writeTo(fileName(), password, lackedRoom); }

bool change(const QByteArray& read, const QString& password, bool* lackedRoom)
{
    return replace(fileName(), &read, password, lackedRoom);
}

void setBeforeChangeCommitsForTests(std::function<void()> hook) { beforeChangeCommits() = std::move(hook); }
}
