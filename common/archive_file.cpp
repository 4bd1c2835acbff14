#include "common/archive_file.h"
#include <QFile>
#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const QString& path, const char* what)
{
    throw ArchiveError(QStringLiteral("%1: %2 (%3)").arg(path, QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))).toStdString());
}

// Releases the lock however the write ends.
class LockGuard {
public:
    explicit LockGuard(std::function<void()> release) : release_(std::move(release)) {}
    ~LockGuard() { release_(); }

private:
    std::function<void()> release_;
};
}

ArchiveFile::ArchiveFile(const QString& path, int recordSize) : path_(path), recordSize_(recordSize)
{
    if (path.trimmed().isEmpty()) {
        errno = ENOENT;
        fail(path, "no archive path");
    }
    const QByteArray native = QFile::encodeName(path);
    fd_ = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT) {
        fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Another workstation created it in the meantime: open theirs.
        if (fd_ < 0 && errno == EEXIST)
            fd_ = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    }
    if (fd_ < 0)
        fail(path, "cannot open");
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        errno = EINVAL;
        fail(path, "not a regular file");
    }
}

ArchiveFile::~ArchiveFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int ArchiveFile::count() const
{
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        fail(path_, "cannot read the size");
    return static_cast<int>(st.st_size / recordSize_);
}

void ArchiveFile::lock(bool exclusive) const
{
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(fd_, F_SETLKW, &fl) != 0) {
        // Some network file systems have no locks; writing without one is
        // what the program always did there.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
            return;
        if (errno != EINTR)
            fail(path_, "cannot lock");
    }
}

void ArchiveFile::unlock() const
{
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    ::fcntl(fd_, F_SETLK, &fl);
}

void ArchiveFile::readRecord(int n, QByteArray& buffer) const
{
    if (n < 1 || n > count()) {
        errno = ERANGE;
        fail(path_, "no such record");
    }
    buffer.resize(recordSize_);
    const off_t at = static_cast<off_t>(n - 1) * recordSize_;
    int done = 0;
    while (done < recordSize_) {
        const ssize_t got = ::pread(fd_, buffer.data() + done, recordSize_ - done, at + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            fail(path_, "cannot read");
        done += static_cast<int>(got);
    }
}

void ArchiveFile::writeRecord(int index, const QByteArray& buffer)
{
    if (buffer.size() != recordSize_) {
        errno = EINVAL;
        fail(path_, "wrong record size");
    }
    const off_t at = static_cast<off_t>(index) * recordSize_;
    int done = 0;
    while (done < recordSize_) {
        const ssize_t put = ::pwrite(fd_, buffer.constData() + done, recordSize_ - done, at + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            fail(path_, "cannot write");
        done += static_cast<int>(put);
    }
}

void ArchiveFile::readAt(int n, QByteArray& buffer)
{
    aheadCount_ = 0;
    readRecord(n, buffer);
    position_ = n;
}

void ArchiveFile::writeAt(int n, const QByteArray& buffer)
{
    lock(true);
    LockGuard guard([this] { unlock(); });
    if (n < 1 || n > count()) {
        errno = ERANGE;
        fail(path_, "no such record");
    }
    writeRecord(n - 1, buffer);
    position_ = n;
    aheadCount_ = 0;
}

int ArchiveFile::append(const QByteArray& buffer)
{
    lock(true);
    LockGuard guard([this] { unlock(); });
    const int n = count() + 1;
    writeRecord(n - 1, buffer);
    position_ = n;
    return n;
}

bool ArchiveFile::atEnd() const { return position_ >= count(); }

void ArchiveFile::readNext(QByteArray& buffer)
{
    // Searches and exports read the whole file: fetch many records per call.
    const int n = position_ + 1;
    if (n < aheadFirst_ || n >= aheadFirst_ + aheadCount_) {
        const int available = count() - position_;
        if (available < 1) {
            errno = ERANGE;
            fail(path_, "no such record");
        }
        aheadCount_ = std::min(available, std::max(1, (1 << 20) / recordSize_));
        aheadFirst_ = n;
        ahead_.resize(aheadCount_ * recordSize_);
        const off_t at = static_cast<off_t>(position_) * recordSize_;
        qint64 done = 0;
        while (done < ahead_.size()) {
            const ssize_t got = ::pread(fd_, ahead_.data() + done, ahead_.size() - done, at + done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                aheadCount_ = 0;
                fail(path_, "cannot read");
            }
            done += got;
        }
    }
    buffer.resize(recordSize_);
    std::memcpy(buffer.data(), ahead_.constData() + qsizetype(n - aheadFirst_) * recordSize_, size_t(recordSize_));
    position_ = n;
}

void ArchiveFile::close()
{
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0)
        fail(path_, "cannot close");
}
