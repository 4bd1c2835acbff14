#pragma once
#include "base/file_lock.h"

// While one lives, a wait on the window's thread for a lock that another
// program holds (base/file_lock.h) shows as a wait: the pointer turns busy
// and the program's events go on, so that its windows paint, their timers
// fire and a progress window can show; what the user types or clicks waits
// for the end of the wait. A lock taken at once changes nothing.
class ShownLockWait {
public:
    ShownLockWait();
    ~ShownLockWait();
    ShownLockWait(const ShownLockWait&) = delete;
    ShownLockWait& operator=(const ShownLockWait&) = delete;

private:
    void pass(int milliseconds);

    FileLock::WaitingWith waiting_;
    bool busy_ = false;  // the busy pointer is up
};
