#include "app/password_store.h"
#include "app/crypt.h"
#include "base/program.h"
#include "base/whole_file.h"
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>
#include <cerrno>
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
// Writes the bytes to a new file beside `path`, every write checked.
bool draftBeside(QTemporaryFile& draft, const QString& path, const QByteArray& bytes)
{
    draft.setFileTemplate(path + QStringLiteral(".XXXXXX"));
    if (!draft.open() || draft.write(bytes) != bytes.size() || !draft.flush())
        return false;
    draft.close();
    return true;
}

}

bool writeTo(const QString& path, const QString& password)
{
    // QSettings edits the INI text, but writes through a QSaveFile of its own
    // that Qt 6.4 may commit after a failed write, and answers later reads of
    // that file from its cache. So it edits a draft beside the store; the
    // draft's bytes are checked through a second file that QSettings reads
    // afresh, and only then replace the store.
    const QString key = kSection + QLatin1Char('/') + kKey;
    const QString value = TCrypt::Encripta(password).trimmed();
    QByteArray before;
    if (!WholeFile::read(path, before) && errno != ENOENT)
        return false;
    QTemporaryFile draft;
    if (!draftBeside(draft, path, before))
        return false;
    {
        QSettings ini(draft.fileName(), QSettings::IniFormat);
        ini.setValue(key, value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    QByteArray after;
    QTemporaryFile copy;
    if (!WholeFile::read(draft.fileName(), after) || !draftBeside(copy, path, after))
        return false;
    {
        const QSettings expected(path, QSettings::IniFormat);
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
