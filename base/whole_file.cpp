#include "base/whole_file.h"

#include "base/access_rights.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "base/leftovers.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How long a writer waits for another writer of the same file, and for a
// clean-up that looks at its new draft.
constexpr int kWaitForWriterMs = 3000;
constexpr int kWaitForCleanUpMs = 1000;
constexpr int kAttempts = 16;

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
        // The caller reads why from errno, which close() may change.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Whether the name leads to the open file, not to one put in its place.
bool leadsTo(const QByteArray& path, int fd)
{
    struct stat named, opened;
    return ::lstat(path.constData(), &named) == 0 && ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev
           && named.st_ino == opened.st_ino;
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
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
    if (fd_ >= 0 || earlier_.kept())
        abandon();
    release();
}

bool WholeFileWriter::open()
{
    struct stat st;
    const Earlier earlier = holdEarlier(st);
    if (earlier == Earlier::Refused)
        return false;
    Leftovers::removeDrafts(folder_, name_);
    const Draft draft = openDraft(earlier == Earlier::None ? nullptr : &st);
    failed_ =
        draft != Draft::Opened
        && !((draft == Draft::RightsNotKept || fallback_ == InPlace) && earlier == Earlier::Held && openInPlace(st));
    if (failed_)
        release();
    return !failed_;
}

bool WholeFileWriter::earlierHolds(const QByteArray& bytes) const
{
    if (failed_)
        return false;
    if (held_ < 0)
        return bytes.isEmpty();
    // One byte more than expected tells a longer file.
    QByteArray found(bytes.size() + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < found.size()) {
        const ssize_t n = ::pread(held_, found.data() + got, size_t(found.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    return got == bytes.size() && std::equal(bytes.cbegin(), bytes.cend(), found.cbegin());
}

WholeFileWriter::Earlier WholeFileWriter::holdEarlier(struct stat& st)
{
    // Only a plain file that the user may write is replaced, as the user's
    // own save would; a link, a folder or a device at the name is refused.
    // A writer that held it may have put a new file at the name meanwhile:
    // that one is held instead.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (::lstat(path_.constData(), &st) != 0)
            return errno == ENOENT ? Earlier::None : Earlier::Refused;
        if (!S_ISREG(st.st_mode) || ::access(path_.constData(), W_OK) != 0)
            return Earlier::Refused;
        held_ = openPlain(path_, O_RDWR);
        if (held_ < 0 && errno == EACCES)
            held_ = openPlain(path_, O_WRONLY);
        if (held_ < 0)
            continue;
        const bool locked = FileLock::exclusive(held_, kWaitForWriterMs);
        if (!locked && !FileLock::refused(errno))
            break;
        if (::fstat(held_, &st) == 0 && leadsTo(path_, held_))
            return locked ? Earlier::Held : Earlier::Unlocked;
        closeFd(held_);
    }
    closeFd(held_);
    return Earlier::Refused;
}

WholeFileWriter::Draft WholeFileWriter::openDraft(const struct stat* earlier)
{
    // A new name beside the file. A draft that will replace an existing file
    // takes that file's rights once only this process has it open.
    for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
        draft_ = folder_ + '/' + Leftovers::draftName(name_);
        fd_ = ::open(draft_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, earlier ? 0600 : 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
        if (fd_ >= 0 && !holdDraft())
            closeFd(fd_);
    }
    if (fd_ >= 0 && (!earlier || AccessRights::carry(held_, *earlier, fd_)))
        return Draft::Opened;
    const bool opened = fd_ >= 0;
    if (opened)
        ::unlink(draft_.constData());
    closeFd(fd_);
    draft_.clear();
    return opened ? Draft::RightsNotKept : Draft::Refused;
}

bool WholeFileWriter::holdDraft()
{
    // Held from its first moment to its rename, the draft is no leftover to
    // a clean-up, which may have removed it before the lock was taken.
    const bool held = FileLock::exclusive(fd_, kWaitForCleanUpMs) || FileLock::refused(errno);
    if (held && leadsTo(draft_, fd_))
        return true;
    if (leadsTo(draft_, fd_))
        ::unlink(draft_.constData());
    return false;
}

bool WholeFileWriter::openInPlace(const struct stat& earlier)
{
    // The new bytes go over the earlier ones, which are first copied aside;
    // the file is cut to its new length only at the end, so that a write
    // that the disk refuses from the start leaves it as it was. The lock
    // stays with the held file until it is closed, after the new bytes.
    if (!earlier_.keep(held_, earlier.st_size, folder_))
        return false;
    fd_ = ::fcntl(held_, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0)
        earlier_.drop();
    return fd_ >= 0;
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
    const bool committed = earlier_.kept() ? commitInPlace() : commitDraft();
    release();
    return committed;
}

bool WholeFileWriter::commitDraft()
{
    // A network file system may report a failed write only when the data
    // reaches the server: at the sync or the close, before the rename. The
    // rename replaces the name itself, whatever it has become meanwhile; a
    // second descriptor keeps the draft's lock till then.
    const bool synced = FileIo::sync(fd_);
    const int lock = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    const bool closed = ::close(fd_) == 0;
    fd_ = lock;
    if (lock < 0 || !synced || !closed || ::rename(draft_.constData(), path_.constData()) != 0) {
        abandon();
        return false;
    }
    draft_.clear();
    closeFd(fd_);
    // Until the folder is synced, a power cut may bring back the earlier
    // file and the draft beside it. Past the rename nothing can be undone:
    // the new file stays, reported not saved.
    failed_ = !FileIo::syncFolder(folder_);
    return !failed_;
}

bool WholeFileWriter::commitInPlace()
{
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    const bool written = end >= 0 && ::ftruncate(fd_, end) == 0 && FileIo::sync(fd_);
    const bool closed = written && ::close(fd_) == 0;
    if (written)
        fd_ = -1;
    if (!closed) {
        abandon();
        return false;
    }
    earlier_.drop();
    return true;
}

void WholeFileWriter::abandon()
{
    // Over the same bytes, the earlier ones need no room that the file did
    // not have. Where the disk refuses them all the same, the write was
    // reported failed anyway.
    failed_ = true;
    if (earlier_.kept()) {
        earlier_.putBack(held_);
        earlier_.drop();
    }
    if (!draft_.isEmpty()) {
        ::unlink(draft_.constData());
        draft_.clear();
    }
    closeFd(fd_);
}

void WholeFileWriter::release() { closeFd(held_); }

namespace WholeFile {
bool replace(const QString& path, const QByteArray& content, WholeFileWriter::Fallback fallback, bool* lackedRoom)
{
    WholeFileWriter writer(path, fallback);
    const bool replaced = writer.open() && writer.write(content) && writer.commit();
    if (lackedRoom)
        *lackedRoom = writer.lackedRoom();
    return replaced;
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
