#include "common/records/archive_file.h"

#include "base/file_io.h"
#include "base/file_lock.h"
#include "base/test_seams.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
qint64 memoryForTests = 0;
const TestSeams::Reset resetMemory([] { memoryForTests = 0; });

// The machine's physical memory.
qint64 memory()
{
    if (memoryForTests > 0)
        return memoryForTests;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<qint64>::max();
    return qint64(pages) * pageSize;
}

// The memory that the process holds now, its own base: where the system
// tells the present figure (Linux's statm), that; elsewhere the peak so
// far, which is no less.
qint64 resident()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        bool ok = false;
        const qint64 pages = fields.size() > 1 ? fields.at(1).toLongLong(&ok) : 0;
        if (ok && pages > 0)
            return pages * ::sysconf(_SC_PAGESIZE);
    }
    struct rusage usage = {};
    if (::getrusage(RUSAGE_SELF, &usage) == 0)
        return qint64(usage.ru_maxrss) << 10;  // KiB
    return 0;
}

// The same, once the allocator has given back to the system what it keeps
// free from windows closed before: the next window would take that again.
qint64 residentHeld()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
    return resident();
}
}

// Released however the operation ends.
ArchiveFile::Lock::Lock(const ArchiveFile& file, bool exclusive) : file_(file)
{
    struct flock fl = {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(file_.fd_, F_SETLKW, &fl) != 0) {
        if (errno == EINTR)
            continue;
        if (!exclusive && FileLock::refused(errno))
            return;
        file_.fail(FileLock::refused(errno) ? "the file system refuses locks" : "cannot lock");
    }
    held_ = true;
}

ArchiveFile::Lock::~Lock()
{
    if (!held_)
        return;
    struct flock fl = {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    ::fcntl(file_.fd_, F_SETLK, &fl);
}

ArchiveFile::ArchiveFile(const QString& path, int recordSize) : path_(path), recordSize_(recordSize)
{
    if (path.trimmed().isEmpty()) {
        errno = ENOENT;
        fail("no archive path");
    }
    const QByteArray native = QFile::encodeName(path);
    // A link at the name fails with ELOOP, a link to nowhere too (O_EXCL).
    fd_ = ::open(native.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT) {
        fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        created_ = fd_ >= 0;
        // Another workstation created it in the meantime: open theirs.
        if (fd_ < 0 && errno == EEXIST)
            fd_ = ::open(native.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd_ < 0)
        fail("cannot open");
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        errno = EINVAL;
        fail("not a regular file");
    }
}

ArchiveFile::~ArchiveFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void ArchiveFile::fail(const char* what) const
{
    throw ArchiveError(QStringLiteral("%1: %2 (%3)")
                           .arg(path_, QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)))
                           .toStdString());
}

qint64 ArchiveFile::count() const
{
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        fail("cannot read the size");
    return qint64(st.st_size) / recordSize_;
}

void ArchiveFile::setMemoryForTests(qint64 bytes) { memoryForTests = bytes; }

qint64 ArchiveFile::countToHold(qint64 bytesPerRecord, qint64 fixedBytes, qint64 most) const
{
    // Half the machine at the most, what the program holds already
    // included: the system and the other programs keep the other half. An
    // empty archive takes nothing.
    const qint64 n = count();
    if (n == 0)
        return 0;
    const auto fits = [&](qint64 base) {
        const qint64 room = memory() / 2 - base - std::max<qint64>(fixedBytes, 0);
        return n <= most && room > 0 && n <= room / std::max<qint64>(bytesPerRecord, 1);
    };
    // The program's own base is taken at the first count of an opening:
    // what it holds more at a later one (a scan counting again for the
    // records appended meanwhile) is the window's, which bytesPerRecord
    // counts already. The allocator gives back what it keeps free only
    // where that decides, since the next window then takes those pages anew.
    if (base_ < 0) {
        base_ = resident();
        if (!fits(base_))
            base_ = residentHeld();
    }
    if (!fits(base_)) {
        errno = ENOMEM;
        fail("more records than a window can hold");
    }
    return n;
}

void ArchiveFile::checkSize(const QByteArray& buffer) const
{
    if (buffer.size() != recordSize_) {
        errno = EINVAL;
        fail("wrong record size");
    }
}

void ArchiveFile::checkNumber(qint64 n) const
{
    if (n < 1 || n > count()) {
        errno = ERANGE;
        fail("no such record");
    }
}

bool ArchiveFile::readBytes(qint64 at, char* data, qint64 size) const
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd_, data + done, size_t(size - done), off_t(at + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO;  // the file ended under the read
            return false;
        }
        done += got;
    }
    return true;
}

bool ArchiveFile::writeBytes(qint64 at, const char* data, qint64 size) { return FileIo::writeAll(fd_, data, size, at); }

void ArchiveFile::readAt(qint64 n, QByteArray& buffer)
{
    aheadCount_ = 0;
    buffer.resize(recordSize_);
    {
        const Lock lock(*this, false);
        checkNumber(n);
        if (!readBytes((n - 1) * recordSize_, buffer.data(), recordSize_))
            fail("cannot read");
    }
    position_ = n;
}

void ArchiveFile::writeAt(qint64 n, const QByteArray& buffer)
{
    checkSize(buffer);
    aheadCount_ = 0;
    {
        const Lock lock(*this, true);
        checkNumber(n);
        const qint64 at = (n - 1) * recordSize_;
        QByteArray previous(recordSize_, Qt::Uninitialized);
        if (!readBytes(at, previous.data(), recordSize_))
            fail("cannot read the record before rewriting it");
        // Saved only once on the disk: a power cut after the message must not
        // bring the previous record back.
        if (!writeBytes(at, buffer.constData(), recordSize_) || !FileIo::syncData(fd_)) {
            // Neither half new, half old, nor new here and old on the disk:
            // the previous bytes back, if the disk takes them.
            const int error = errno;
            if (writeBytes(at, previous.constData(), recordSize_))
                FileIo::syncData(fd_);
            errno = error;
            fail("cannot write");
        }
    }
    position_ = n;
}

qint64 ArchiveFile::append(const QByteArray& buffer)
{
    checkSize(buffer);
    aheadCount_ = 0;
    qint64 n;
    {
        const Lock lock(*this, true);
        n = count() + 1;
        const qint64 at = (n - 1) * recordSize_;
        // Saved only once on the disk, and with the file's name too when the
        // file is new: a power cut after the message must not lose it.
        const bool newFile = created_ || n == 1;
        checkStillNamed();
        if (!writeBytes(at, buffer.constData(), recordSize_) || !FileIo::syncData(fd_)
            || (newFile && !FileIo::syncFolder(QFile::encodeName(QFileInfo(path_).absolutePath())))) {
            // A record that is reported unsaved is not in the archive either,
            // so that saving it again does not add it twice: the file is cut
            // back to the records it held (what lay beyond them was never read).
            const int error = errno;
            if (::ftruncate(fd_, off_t(at)) == 0) {
                FileIo::syncData(fd_);
                removeIfCreatedEmpty();
            }
            errno = error;
            fail("cannot write");
        }
    }
    position_ = n;
    return n;
}

bool ArchiveFile::atEnd() const { return position_ >= count(); }

void ArchiveFile::readNext(QByteArray& buffer)
{
    // Searches and exports read the whole file: fetch many records per call.
    const qint64 n = position_ + 1;
    if (n < aheadFirst_ || n >= aheadFirst_ + aheadCount_) {
        aheadCount_ = 0;
        const Lock lock(*this, false);
        const qint64 available = count() - position_;
        if (available < 1) {
            errno = ERANGE;
            fail("no such record");
        }
        const qint64 block = std::min<qint64>(available, std::max(1, (1 << 20) / recordSize_));
        ahead_.resize(qsizetype(block * recordSize_));
        if (!readBytes(position_ * recordSize_, ahead_.data(), ahead_.size()))
            fail("cannot read");
        aheadFirst_ = n;
        aheadCount_ = block;
    }
    buffer.resize(recordSize_);
    std::memcpy(buffer.data(), ahead_.constData() + (n - aheadFirst_) * recordSize_, size_t(recordSize_));
    position_ = n;
}

void ArchiveFile::readRecords(qint64 first, qint64 count, QByteArray& buffer) const
{
    if (first < 1 || count < 0 || first - 1 + count > this->count()) {
        errno = ERANGE;
        fail("no such record");
    }
    buffer.resize(qsizetype(count * recordSize_));
    if (!readBytes((first - 1) * recordSize_, buffer.data(), buffer.size()))
        fail("cannot read");
}

// Every write and append was on the disk before it returned: a close that
// fails after them (a network file system's late report) takes nothing back.
void ArchiveFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool ArchiveFile::stillNamed(struct stat& opened) const
{
    struct stat named;
    return ::fstat(fd_, &opened) == 0 && ::lstat(QFile::encodeName(path_).constData(), &named) == 0
           && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

void ArchiveFile::checkStillNamed() const
{
    // A failed first save elsewhere may have removed the file since it was
    // opened: a record appended to it would be lost with it.
    struct stat opened;
    if (!stillNamed(opened)) {
        errno = ENOENT;
        fail("the archive is no longer at its name");
    }
}

void ArchiveFile::removeIfCreatedEmpty()
{
    // The empty file that this opening created for its first record goes
    // with the record, so that a failed first save leaves no archive
    // behind; only while it is still the one at the name and still empty,
    // under the lock that every append takes.
    struct stat opened;
    if (created_ && stillNamed(opened) && opened.st_size == 0)
        ::unlink(QFile::encodeName(path_).constData());
}
