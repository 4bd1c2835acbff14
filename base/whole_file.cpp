#include "base/whole_file.h"

#include "base/file_io.h"
#include "base/leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 kChunk = 1 << 20;

// A draft's name: the file's, a dot and 13 base-36 digits, so that no name
// a user gives a copy of the file ("Orari_Lavoro.xls.vecchio") is taken for
// a draft left behind.
constexpr int kDraftDigits = 13;

QByteArray draftSuffix()
{
    return QByteArray::number(QRandomGenerator::global()->generate64(), 36).rightJustified(kDraftDigits, '0');
}

int isDraftDigit(int c) { return int((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')); }

bool isDraftOf(const QByteArray& entry, const QByteArray& name)
{
    return entry.startsWith(name + '.')
           && Leftovers::isRandomPart(entry.mid(name.size() + 1), kDraftDigits, isDraftDigit);
}

// False with EFBIG past `most` bytes.
bool readAll(int fd, QByteArray& bytes, qint64 most = std::numeric_limits<qint64>::max())
{
    bytes.clear();
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (got > most - bytes.size()) {
            errno = EFBIG;
            return false;
        }
        bytes.append(chunk, got);
    }
}

// Up to `size` bytes at `at`; the count read, -1 on a failure.
qint64 readAt(int fd, char* data, qint64 size, qint64 at)
{
    for (;;) {
        const ssize_t got = ::pread(fd, data, size_t(size), off_t(at));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// `size` bytes of one file to the same place of another, a chunk at a time.
bool copy(int from, int to, qint64 size)
{
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const qint64 got = readAt(from, chunk.data(), std::min(kChunk, size - at), at);
        if (got <= 0) {
            if (got == 0)
                errno = EIO;  // the file ended under the copy
            return false;
        }
        if (!FileIo::writeAll(to, chunk.constData(), got, at))
            return false;
        at += got;
    }
    return true;
}

// A file of this process's alone, with no name, in the system's temporary
// folder: it goes when it is closed, however the program ends.
int namelessFile()
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return fd;
    QByteArray name = folder + "/kalvenor.XXXXXX";  // a file system without nameless files
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.constData());
    return named;
}

// A plain file opened at its own name, never through a link; -1 otherwise.
// Opened without waiting, so that a FIFO put at the name cannot hold the
// program up before it is refused; the plain file then waits as usual.
int openPlain(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}

WholeFileWriter::WholeFileWriter(const QString& path, Fallback fallback)
    : path_(QFile::encodeName(path)),
      folder_(QFile::encodeName(QFileInfo(path).absolutePath())),
      name_(QFile::encodeName(QFileInfo(path).fileName())),
      fallback_(fallback)
{
}

WholeFileWriter::~WholeFileWriter()
{
    if (fd_ >= 0)
        abandon();
}

bool WholeFileWriter::open()
{
    // Only a plain file that the user may write is replaced, as the user's
    // own save would; a link, a folder or a device at the name is refused.
    struct stat st;
    const bool exists = ::lstat(path_.constData(), &st) == 0;
    if (exists ? !S_ISREG(st.st_mode) || ::access(path_.constData(), W_OK) != 0 : errno != ENOENT)
        return false;
    removeStaleDrafts();
    const Draft draft = openDraft(exists ? &st : nullptr);
    failed_ =
        draft != Draft::Opened && !((draft == Draft::OwnerNotKept || fallback_ == InPlace) && exists && openInPlace());
    return !failed_;
}

void WholeFileWriter::removeStaleDrafts() const
{
    Leftovers::removeStale(folder_, Leftovers::Kind::File,
                           [this](const QByteArray& entry) { return isDraftOf(entry, name_); });
}

WholeFileWriter::Draft WholeFileWriter::openDraft(const struct stat* earlier)
{
    // A new name beside the file. A draft that will replace an existing file
    // takes that file's owner and permissions once only this process has it
    // open.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        draft_ = path_ + '.' + draftSuffix();
        fd_ = ::open(draft_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, earlier ? 0600 : 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        draft_.clear();
        return Draft::Refused;
    }
    if (!earlier || keepsOwner(*earlier))
        return Draft::Opened;
    ::close(fd_);
    fd_ = -1;
    ::unlink(draft_.constData());
    draft_.clear();
    return Draft::OwnerNotKept;
}

bool WholeFileWriter::keepsOwner(const struct stat& earlier) const
{
    // Giving a file to another owner takes the administrator; a group, its
    // membership. The permissions come last: a change of owner drops the
    // set-id bits.
    struct stat own;
    if (::fstat(fd_, &own) != 0)
        return false;
    if ((own.st_uid != earlier.st_uid || own.st_gid != earlier.st_gid)
        && ::fchown(fd_, earlier.st_uid, earlier.st_gid) != 0)
        return false;
    const mode_t mode = earlier.st_mode & 07777;
    return ::fchmod(fd_, mode) == 0 && ::fstat(fd_, &own) == 0 && own.st_uid == earlier.st_uid
           && own.st_gid == earlier.st_gid && (own.st_mode & 07777) == mode;
}

bool WholeFileWriter::openInPlace()
{
    // The new bytes go over the earlier ones, which are first copied aside;
    // the file is cut to its new length only at the end, so that a write
    // that the disk refuses from the start leaves it as it was.
    const int fd = openPlain(path_, O_RDWR);
    struct stat st;
    if (fd < 0)
        return false;
    const int aside = ::fstat(fd, &st) == 0 ? namelessFile() : -1;
    if (aside < 0 || !copy(fd, aside, st.st_size)) {
        if (aside >= 0)
            ::close(aside);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    earlier_ = aside;
    earlierSize_ = st.st_size;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    return true;
}

bool WholeFileWriter::write(const QByteArray& bytes)
{
    if (!failed_ && !FileIo::writeAll(fd_, bytes.constData(), bytes.size()))
        abandon();
    return !failed_;
}

bool WholeFileWriter::commit()
{
    if (failed_ || fd_ < 0)
        return false;
    if (earlier_ >= 0)
        return commitInPlace();
    // A network file system may report a failed write only when the data
    // reaches the server: at the sync or the close, before the rename. The
    // rename replaces the name itself, whatever it has become meanwhile.
    const bool synced = FileIo::sync(fd_);
    const int fd = fd_;
    fd_ = -1;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || ::rename(draft_.constData(), path_.constData()) != 0) {
        abandon();
        return false;
    }
    draft_.clear();
    // Until the folder is synced, a power cut may bring back the earlier
    // file and the draft beside it. Past the rename nothing can be undone:
    // the new file stays, reported not saved.
    failed_ = !FileIo::syncFolder(folder_);
    return !failed_;
}

bool WholeFileWriter::commitInPlace()
{
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(fd_, end) != 0 || !FileIo::sync(fd_)) {
        abandon();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        abandon();
        return false;
    }
    ::close(earlier_);
    earlier_ = -1;
    return true;
}

void WholeFileWriter::abandon()
{
    failed_ = true;
    if (earlier_ >= 0) {
        putBackEarlier();
        ::close(earlier_);
        earlier_ = -1;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!draft_.isEmpty()) {
        ::unlink(draft_.constData());
        draft_.clear();
    }
}

void WholeFileWriter::putBackEarlier()
{
    // Over the same bytes, the earlier ones need no room that the file did
    // not have. Where the disk refuses them all the same, the write was
    // reported failed anyway, and every step is still tried.
    int fd = fd_;
    if (fd < 0) {
        // Closed already: the same file again, not one put at its name since.
        fd = openPlain(path_, O_WRONLY);
        if (fd < 0)
            return;
        struct stat st;
        if (::fstat(fd, &st) != 0 || st.st_dev != device_ || st.st_ino != inode_) {
            ::close(fd);
            return;
        }
    }
    copy(earlier_, fd, earlierSize_);
    if (::ftruncate(fd, off_t(earlierSize_)) == 0)
        FileIo::sync(fd);
    if (fd != fd_)
        ::close(fd);
}

namespace WholeFile {
bool replace(const QString& path, const QByteArray& content, WholeFileWriter::Fallback fallback)
{
    WholeFileWriter writer(path, fallback);
    return writer.open() && writer.write(content) && writer.commit();
}

bool read(const QString& path, QByteArray& bytes, qint64 most)
{
    const int fd = openPlain(QFile::encodeName(path), O_RDONLY);
    if (fd < 0)
        return false;
    // A file larger than the bound is refused before a byte is read.
    struct stat st;
    bool read = ::fstat(fd, &st) == 0;
    if (read && st.st_size > most) {
        errno = EFBIG;
        read = false;
    }
    read = read && readAll(fd, bytes, most);
    const int error = errno;
    ::close(fd);
    errno = error;
    return read;
}
}
