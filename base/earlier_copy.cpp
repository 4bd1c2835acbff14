#include "base/earlier_copy.h"

#include "base/file_io.h"
#include "base/test_seams.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {
constexpr qint64 kChunk = 1 << 20;

QByteArray& secondFolderForTests()
{
    static QByteArray folder;
    return folder;
}
const TestSeams::Reset resetSecondFolder([] { secondFolderForTests().clear(); });

// Up to `size` bytes at `at`; the count read, -1 on a failure.
qint64 readAt(int fd, char* data, qint64 size, qint64 at)
{
    for (;;) {
        const ssize_t got = ::pread(fd, data, size_t(size), off_t(at));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// `size` bytes at `at` of one file to the same place of another, a chunk at a time.
bool copyRange(int from, int to, qint64 at, qint64 size)
{
    QByteArray chunk(int(std::min(kChunk, size)), Qt::Uninitialized);
    for (const qint64 end = at + size; at < end;) {
        const qint64 got = readAt(from, chunk.data(), std::min<qint64>(chunk.size(), end - at), at);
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

// Where a range of the earlier file was a hole, the file must read zeros
// again: the range is made a hole, or written with zeros where the file
// system makes none.
bool clearRange(int fd, qint64 at, qint64 size)
{
    if (size <= 0 || ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(at), off_t(size)) == 0)
        return true;
    const QByteArray zeros(int(std::min(kChunk, size)), '\0');
    for (const qint64 end = at + size; at < end; at += zeros.size())
        if (!FileIo::writeAll(fd, zeros.constData(), std::min<qint64>(zeros.size(), end - at), at))
            return false;
    return true;
}

// The start of the next data at or after `at` and the end of it (`size` at
// the most); a file system that tells no holes has data all through.
void nextData(int fd, qint64 at, qint64 size, qint64& start, qint64& end)
{
    const off_t data = ::lseek(fd, off_t(at), SEEK_DATA);
    start = data >= 0 ? std::min<qint64>(data, size) : errno == ENXIO ? size : at;
    const off_t hole = start < size ? ::lseek(fd, off_t(start), SEEK_HOLE) : off_t(size);
    end = hole >= 0 ? std::min<qint64>(hole, size) : size;
}

// The data of the first `size` bytes of one file to the same places of
// another; with clearHoles, the holes between them cleared there too.
bool copyData(int from, int to, qint64 size, bool clearHoles)
{
    for (qint64 at = 0; at < size;) {
        qint64 start, end;
        nextData(from, at, size, start, end);
        if ((clearHoles && !clearRange(to, at, start - at)) || !copyRange(from, to, start, end - start))
            return false;
        at = std::max(end, start + 1);
    }
    return true;
}

bool inMemory(int fd)
{
    struct statfs fs;
    return ::fstatfs(fd, &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

// Memory with ample room to spare for a copy of `bytes`: it takes at most a
// quarter of the memory that nothing uses, and leaves at least a quarter of
// its file system free (a tmpfs without a size has no bound of its own).
// Past that, the copy would press on the machine or fill the folder that
// other programs keep their temporary files in.
bool amplyFits(int fd, qint64 bytes)
{
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    struct statfs fs;
    if (pages <= 0 || pageSize <= 0 || ::fstatfs(fd, &fs) != 0)
        return false;
    const qint64 unused = qint64(pages) * pageSize;
    const qint64 total = qint64(fs.f_blocks) * qint64(fs.f_bsize);
    const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_bsize);
    return bytes <= unused / 4 && (total == 0 || bytes <= free - total / 4);
}

// The room the data of the first `size` bytes of the file takes: a sparse
// file's holes take none.
qint64 dataBytes(int fd, qint64 size)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? std::min<qint64>(size, qint64(st.st_blocks) * 512) : size;
}

// A file with no name in the folder; where the file system makes none, one
// named and removed at once (not in the user's own folder, where a program
// ended in between would leave it).
int namelessIn(const QByteArray& folder, bool namedToo)
{
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || !namedToo || (errno != EOPNOTSUPP && errno != EISDIR))
        return fd;
    QByteArray name = folder + "/kalvenor.XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.constData());
    return named;
}

bool noRoom(int error) { return error == ENOSPC || error == EDQUOT; }
}

EarlierCopy::~EarlierCopy() { drop(); }

bool EarlierCopy::keep(int fd, qint64 size, const QByteArray& folder)
{
    drop();
    lackedRoom_ = false;
    // A disk first: the file's own folder is on the file's own disk, the
    // temporary folders count where they are not in memory. Failing those,
    // a temporary folder in memory, where the copy fits with room to spare.
    const QByteArray second = secondFolderForTests().isEmpty() ? QByteArrayLiteral("/var/tmp") : secondFolderForTests();
    const QByteArray candidates[] = {folder, QFile::encodeName(QDir::tempPath()), second};
    bool memoryOnly[3] = {false, false, false};
    for (const bool disk : {true, false}) {
        for (int i = 0; i < 3 && fd_ < 0; ++i) {
            if (!disk && !memoryOnly[i])
                continue;
            const int aside = namelessIn(candidates[i], i > 0);
            if (aside < 0) {
                lackedRoom_ = lackedRoom_ || noRoom(errno);
                continue;
            }
            if (disk && i > 0 && inMemory(aside)) {
                memoryOnly[i] = true;
                ::close(aside);
                continue;
            }
            if (!disk && !amplyFits(aside, dataBytes(fd, size))) {
                lackedRoom_ = true;
                ::close(aside);
                continue;
            }
            if (copyData(fd, aside, size, false) && ::ftruncate(aside, off_t(size)) == 0
                && ::lseek(fd, 0, SEEK_SET) == 0) {
                fd_ = aside;
                size_ = size;
                break;
            }
            lackedRoom_ = lackedRoom_ || noRoom(errno);
            ::close(aside);
        }
    }
    lackedRoom_ = lackedRoom_ && fd_ < 0;
    return fd_ >= 0;
}

void EarlierCopy::setSecondTemporaryFolderForTests(const QString& folder)
{
    secondFolderForTests() = QFile::encodeName(folder);
}

void EarlierCopy::putBack(int fd) const
{
    // Cut or grown to the earlier length first: growing makes a hole, which
    // takes no room, and the earlier data then goes over bytes the file has.
    if (fd_ < 0)
        return;
    const bool cut = ::ftruncate(fd, off_t(size_)) == 0;
    if (copyData(fd_, fd, size_, true) && cut)
        FileIo::sync(fd);
}

void EarlierCopy::drop()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}
