#include "base/file_lock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <utility>

namespace {
thread_local FileLock::WaitingWith* waitingWith = nullptr;

// A lock of the opening of the file rather than of the process (an open
// file description lock): the writer opens the same file more than once,
// and a process's lock would go with the first of them it closes.
bool take(int fd, short type, int waitMilliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return false;
        if (Clock::now() >= until) {
            errno = EAGAIN;
            return false;
        }
        FileLock::WaitingWith::pass(20);
    }
}
}

namespace FileLock {
bool refused(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL; }

bool exclusive(int fd, int waitMilliseconds) { return take(fd, F_WRLCK, waitMilliseconds); }

bool shared(int fd) { return take(fd, F_RDLCK, 0); }

WaitingWith::WaitingWith(std::function<void(int)> pass) : pass_(std::move(pass)), outer_(waitingWith)
{
    waitingWith = this;
}

WaitingWith::~WaitingWith() { waitingWith = outer_; }

void WaitingWith::pass(int milliseconds)
{
    if (waitingWith)
        waitingWith->pass_(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
}
