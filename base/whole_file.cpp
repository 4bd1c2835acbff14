#include "base/whole_file.h"

#include "base/file_io.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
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
        ::close(fd);
        return -1;
    }
    return fd;
}
}

WholeFileWriter::WholeFileWriter(const QString& path, Fallback fallback)
    : path_(QFile::encodeName(path)), fallback_(fallback)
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
    failed_ = !openDraft(exists, exists ? st.st_mode & 0777 : 0666) && !(fallback_ == InPlace && openInPlace());
    return !failed_;
}

bool WholeFileWriter::openDraft(bool exists, unsigned mode)
{
    // A new name beside the file. A draft that will replace an existing file
    // takes that file's permissions once only this process has it open.
    for (int attempt = 0; attempt < 16; ++attempt) {
        draft_ = path_ + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd_ = ::open(draft_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : mode);
        if (fd_ >= 0) {
            if (exists)
                ::fchmod(fd_, mode);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    draft_.clear();
    return false;
}

bool WholeFileWriter::openInPlace()
{
    // No draft beside the file: write the file itself, once its earlier
    // bytes are in hand to be put back.
    const int fd = openPlain(path_, O_RDWR);
    if (fd < 0)
        return false;
    if (!readAll(fd, earlier_) || ::lseek(fd, 0, SEEK_SET) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    inPlace_ = true;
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
    // A network file system may report a failed write only when the data
    // reaches the server: at the sync or the close, before the rename. The
    // rename replaces the name itself, whatever it has become meanwhile.
    const bool synced = ::fsync(fd_) == 0 || errno == EINVAL;
    const int fd = fd_;
    fd_ = -1;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || (!draft_.isEmpty() && ::rename(draft_.constData(), path_.constData()) != 0)) {
        abandon();
        return false;
    }
    draft_.clear();
    inPlace_ = false;
    return true;
}

void WholeFileWriter::abandon()
{
    failed_ = true;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!draft_.isEmpty()) {
        ::unlink(draft_.constData());
        draft_.clear();
    }
    if (inPlace_)
        putBackEarlier();
}

void WholeFileWriter::putBackEarlier()
{
    // The new bytes went over the old ones: write those back. The space the
    // truncation freed holds them again.
    inPlace_ = false;
    const int fd = openPlain(path_, O_WRONLY | O_TRUNC);
    if (fd < 0)
        return;
    if (FileIo::writeAll(fd, earlier_.constData(), earlier_.size()))
        ::fsync(fd);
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
