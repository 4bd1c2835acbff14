#include "app/password_store.h"

#include "app/crypt.h"
#include "base/program.h"
#include "base/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
}

namespace PasswordStore {

QString fileName() { return Program::path(QStringLiteral("unins000.dll")); }

namespace {
// A plain file at the store's name, opened without following a link: a
// link there, which anyone who may write the folder could make, is an error.
class PlainStore {
public:
    explicit PlainStore(const QString& path) : path_(QFile::encodeName(path))
    {
        fd_ = ::open(path_.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool missing = fd_ < 0 && errno == ENOENT;  // reads as empty
        const bool plain = fd_ >= 0 && ::fstat(fd_, &opened_) == 0 && S_ISREG(opened_.st_mode);
        if (!missing && !plain)
            throw TCrypt::ConversionError("store not a plain file");
    }
    ~PlainStore()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PlainStore(const PlainStore&) = delete;
    PlainStore& operator=(const PlainStore&) = delete;

    // QSettings opens the file again by its name: it must have found this
    // one, not a link put in its place.
    void checkUnchanged() const
    {
        struct stat now;
        const bool found = ::lstat(path_.constData(), &now) == 0;
        const bool same =
            fd_ < 0 ? !found && errno == ENOENT
                    : found && S_ISREG(now.st_mode) && now.st_dev == opened_.st_dev && now.st_ino == opened_.st_ino;
        if (!same)
            throw TCrypt::ConversionError("store replaced while read");
    }

private:
    QByteArray path_;
    int fd_ = -1;
    struct stat opened_ {};
};
}

QString read()
{
    const PlainStore store(fileName());
    QSettings ini(fileName(), QSettings::IniFormat);
    if (ini.status() == QSettings::AccessError)
        throw TCrypt::ConversionError("store unreadable");
    const QString value = ini.value(kSection + QLatin1Char('/') + kKey, QString()).toString();
    store.checkUnchanged();
    return TCrypt::Desencripta(value);
}

namespace {
// A folder of this process's own beside the store (mode 0700), reached
// through its descriptor: no one else can put a link in it, nor another
// folder in its place, while QSettings works on copies of the store there.
class ScratchFolder {
public:
    explicit ScratchFolder(const QString& beside)
    {
        QByteArray name = QFile::encodeName(beside + QStringLiteral("/.unins000.XXXXXX"));
        if (!::mkdtemp(name.data()))
            return;
        name_ = name;
        fd_ = ::open(name_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ScratchFolder()
    {
        if (fd_ >= 0) {
            // What QSettings may have left (a lock file), then the folder.
            const int listing = ::dup(fd_);
            if (DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr) {
                while (const dirent* entry = ::readdir(dir))
                    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                        ::unlinkat(fd_, entry->d_name, 0);
                ::closedir(dir);
            } else if (listing >= 0) {
                ::close(listing);
            }
            ::close(fd_);
        }
        if (!name_.isEmpty())
            ::rmdir(name_.constData());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A new file in the folder holding the bytes, every write checked.
    bool put(QTemporaryFile& file, const QByteArray& bytes) const
    {
        if (fd_ < 0)
            return false;
        file.setFileTemplate(QStringLiteral("/proc/self/fd/%1/unins000.XXXXXX").arg(fd_));
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
            return false;
        file.close();
        return true;
    }

private:
    QByteArray name_;
    int fd_ = -1;
};
}

bool writeTo(const QString& path, const QString& password)
{
    // QSettings edits the INI text, but writes through a QSaveFile of its own
    // that Qt 6.4 may commit after a failed write and that follows a link at
    // the name it writes, and answers later reads of that file from its
    // cache. So it edits a copy in a folder of the program's own; the copy's
    // bytes are checked through another that QSettings reads afresh, and
    // only then replace the store.
    const QString key = kSection + QLatin1Char('/') + kKey;
    const QString value = TCrypt::Encripta(password).trimmed();
    QByteArray before;
    if (!WholeFile::read(path, before) && errno != ENOENT)
        return false;
    const ScratchFolder scratch(QFileInfo(path).absolutePath());
    QTemporaryFile original, draft, copy;
    if (!scratch.put(original, before) || !scratch.put(draft, before))
        return false;
    {
        QSettings ini(draft.fileName(), QSettings::IniFormat);
        ini.setValue(key, value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    QByteArray after;
    if (!WholeFile::read(draft.fileName(), after) || !scratch.put(copy, after))
        return false;
    {
        const QSettings expected(original.fileName(), QSettings::IniFormat);
        const QSettings written(copy.fileName(), QSettings::IniFormat);
        QStringList keys = expected.allKeys();
        if (!keys.contains(key))
            keys.append(key);
        if (written.status() != QSettings::NoError || written.allKeys().size() != keys.size())
            return false;
        for (const QString& k : keys)
            if (written.value(k) != (k == key ? QVariant(value) : expected.value(k)))
                return false;
    }
    return WholeFile::replace(path, after);
}

bool write(const QString& password) { return writeTo(fileName(), password); }
}
