#include "support/memory_faults.h"

#include "base/test_seams.h"
#include "support/faults.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> threadsBeforeNoMemory{-1};  // -1: not armed
thread_local bool refuseNextAllocation = false;
std::atomic<int> allocationsRefused{0};

void threadStarted()
{
    int left = threadsBeforeNoMemory.load();
    while (left > 0) {
        if (threadsBeforeNoMemory.compare_exchange_weak(left, left - 1)) {
            refuseNextAllocation = left == 1;
            break;
        }
    }
}

const TestSeams::Reset resetMemoryFaults([] { Faults::refuseMemoryAfterThreads(-1); });
}

namespace Faults {
void refuseMemoryAfterThreads(int started)
{
    threadsBeforeNoMemory = started;
    refuseNextAllocation = started == 0;
    allocationsRefused = 0;
    watchThreadStarts(started > 0 ? &threadStarted : nullptr);
}

int refusedAllocations() { return allocationsRefused; }
}

// Every allocation of the program comes here, so that one can be refused;
// the others go to malloc, and every release to free.
void* operator new(std::size_t size)
{
    if (refuseNextAllocation) {
        refuseNextAllocation = false;
        ++allocationsRefused;
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* p = std::malloc(size ? size : 1))
            return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
