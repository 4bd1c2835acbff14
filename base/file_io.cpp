#include "base/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace FileIo {
bool writeAll(int fd, const char* data, qint64 size, qint64 at)
{
    qint64 done = 0;
    while (done < size) {
        const size_t left = size_t(size - done);
        const ssize_t put = at < 0 ? ::write(fd, data + done, left) : ::pwrite(fd, data + done, left, off_t(at + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = EIO;
            return false;
        }
        done += put;
    }
    return true;
}

// EINVAL: a file system (or a special file) that has no way to sync, where
// the data goes wherever it goes at once; nothing more can be asked of it.
// Every other error means that the data may not be on the disk.
bool sync(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

bool syncData(int fd) { return ::fdatasync(fd) == 0 || errno == EINVAL; }

bool syncFolder(const QByteArray& folder)
{
    // A folder that may be written but not listed (a shared drop folder,
    // mode 0733) cannot be opened to be synced, and no other way to sync it
    // is open to this user: as with EINVAL, nothing more can be asked.
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES;
    const bool synced = sync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}
}
