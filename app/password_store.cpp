#include "app/password_store.h"

#include "app/crypt.h"
#include "base/leftovers.h"
#include "base/program.h"
#include "base/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdlib>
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
// A store holds a line or two: a larger file at its name is not one, and is
// refused before it is read.
constexpr qint64 kMostBytes = qint64(64) * 1024;

// The value of a key in a section of INI text, as QSettings writes it: the
// text after "=" on the key's line, without the blanks around it or a
// comment after ";"; a key given twice counts as the later. Empty when the
// section or the key is missing.
QString iniValue(QByteArray text, const QByteArray& section, const QByteArray& key)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QByteArray current, value;
    for (const QByteArray& raw : text.replace('\r', '\n').split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            current = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
        } else if (!line.startsWith(';') && equals > 0 && current == section && line.left(equals).trimmed() == key) {
            value = line.mid(equals + 1).split(';').first().trimmed();
        }
    }
    return QString::fromUtf8(value);
}
}

QString read()
{
    // Read from the one descriptor that was checked: a plain file, no link,
    // no FIFO, of a store's size. A missing store reads as empty.
    QByteArray text;
    if (!WholeFile::read(fileName(), text, kMostBytes) && errno != ENOENT)
        throw TCrypt::ConversionError("store unreadable");
    return TCrypt::Desencripta(iniValue(text, kSection.toUtf8(), kKey.toUtf8()));
}

namespace {
// The folder's name: ".unins000." and the six characters that mkdtemp puts
// in place of the X's.
const char kScratchTemplate[] = ".unins000.XXXXXX";
constexpr int kScratchPrefix = 10;

int isScratchCharacter(int c)
{
    return int((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

bool isScratchName(const QByteArray& name)
{
    return name.startsWith(QByteArray(kScratchTemplate, kScratchPrefix))
           && Leftovers::isRandomPart(name.mid(kScratchPrefix), int(sizeof kScratchTemplate) - 1 - kScratchPrefix,
                                      isScratchCharacter);
}

// A folder of this process's own beside the store (mode 0700), reached
// through its descriptor: no one else can put a link in it, nor another
// folder in its place, while QSettings works on copies of the store there.
class ScratchFolder {
public:
    explicit ScratchFolder(const QString& beside)
    {
        // What a change ended half way left behind, long enough ago.
        const QByteArray folder = QFile::encodeName(beside);
        Leftovers::removeStale(folder, Leftovers::Kind::Folder, isScratchName);
        QByteArray name = folder + '/' + kScratchTemplate;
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
            Leftovers::emptyFolder(fd_);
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

// The store's bytes with the new value: QSettings edits the INI text, but
// writes through a QSaveFile of its own that Qt 6.4 may commit after a
// failed write and that follows a link at the name it writes, and answers
// later reads of that file from its cache. So it edits a copy in a folder of
// the program's own; the copy's bytes are checked through another that
// QSettings reads afresh. The folder is gone when this returns.
bool edited(const QString& path, const QString& key, const QString& value, QByteArray& after)
{
    QByteArray before;
    if (!WholeFile::read(path, before, kMostBytes) && errno != ENOENT)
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
    if (!WholeFile::read(draft.fileName(), after, kMostBytes) || !scratch.put(copy, after))
        return false;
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
    return true;
}
}

bool writeTo(const QString& path, const QString& password)
{
    // The edit folder is removed before the store is replaced, so that the
    // folder's sync after the replacement keeps both on the disk.
    QByteArray after;
    return edited(path, kSection + QLatin1Char('/') + kKey, TCrypt::Encripta(password).trimmed(), after)
           && WholeFile::replace(path, after);
}

bool write(const QString& password) { return writeTo(fileName(), password); }
}
