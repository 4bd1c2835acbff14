#pragma once
#include <functional>

// Advisory record locks (fcntl) on a whole file, which keep apart the
// writers of one file on a folder that several workstations share.
namespace FileLock {
// The errors of a file system that keeps no record locks (an NFS mount
// without a lock manager, some FUSE file systems).
bool refused(int error);

// An exclusive lock on the whole file open at `fd` (opened for writing),
// held by that opening of the file: until it is closed, every other opening
// of the file waits, in this process too, and closing another descriptor of
// the file does not release it. Waits at most `waitMilliseconds` for another
// holder to let go. False with errno set: EAGAIN while another holds it
// still, or what refused() takes where the file system keeps no locks.
bool exclusive(int fd, int waitMilliseconds);

// A shared lock on the whole file open at `fd`, taken without waiting: false
// (errno EAGAIN) while a writer holds the file.
bool shared(int fd);

// While one lives, the waits for a lock on the thread that made it pass
// their time between tries in `pass(milliseconds)` instead of sleeping, so
// that a window's thread can go on answering meanwhile (base/shown_lock_wait.h).
// The latest one made is the one used.
class WaitingWith {
public:
    explicit WaitingWith(std::function<void(int milliseconds)> pass);
    ~WaitingWith();
    WaitingWith(const WaitingWith&) = delete;
    WaitingWith& operator=(const WaitingWith&) = delete;

    // The time between two tries: passed by the latest one of this thread,
    // or slept.
    static void pass(int milliseconds);

private:
    std::function<void(int)> pass_;
    WaitingWith* outer_;
};
}
