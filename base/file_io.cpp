#include "base/file_io.h"

#include <cerrno>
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
}
