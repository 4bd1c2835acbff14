#include "common/records/ordered_work.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace OrderedWork {
namespace {
// One block as a worker made it, or what making it threw.
struct Slot {
    QByteArray bytes;
    std::exception_ptr error;
    bool done = false;
};

// The blocks between the workers, which make them at most `ahead` blocks
// beyond the last one taken, and the calling thread, which takes them in
// order.
class Blocks {
public:
    Blocks(int blocks, int ahead, const std::function<QByteArray(int)>& make)
        : blocks_(blocks), ahead_(ahead), make_(make), results_(static_cast<size_t>(std::max(blocks, 0)))
    {
    }
    // A worker's loop: makes the next block until none is left or the work stops.
    void work();
    // Waits until the block is made and takes it.
    Slot take(int block);
    // The workers make no further block.
    void stop();

private:
    const int blocks_, ahead_;
    const std::function<QByteArray(int)>& make_;
    std::vector<Slot> results_;
    std::mutex mutex_;
    std::condition_variable made_, room_;
    int next_ = 0, taken_ = 0;
    bool stop_ = false;
};

void Blocks::work()
{
    for (;;) {
        int block;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            room_.wait(lock, [&] { return stop_ || next_ >= blocks_ || next_ < taken_ + ahead_; });
            if (stop_ || next_ >= blocks_)
                return;
            block = next_++;
        }
        Slot result;
        try {
            result.bytes = make_(block);
        } catch (...) {
            result.error = std::current_exception();
        }
        result.done = true;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            results_[size_t(block)] = std::move(result);
        }
        made_.notify_one();
    }
}

Slot Blocks::take(int block)
{
    Slot slot;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        made_.wait(lock, [&] { return results_[size_t(block)].done; });
        slot = std::move(results_[size_t(block)]);
        taken_ = block + 1;
    }
    // One block taken makes room for one more: one worker to wake, not all.
    room_.notify_one();
    return slot;
}

void Blocks::stop()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    room_.notify_all();
}

// The worker threads; however the taking ends, they stop and are waited for.
class Workers {
public:
    Workers(Blocks& blocks, int count) : blocks_(blocks)
    {
        // Room for every one first, so that no start fails on the vector's
        // growth: an exception that left started threads to the vector's
        // destruction would end the program.
        try {
            threads_.reserve(size_t(std::max(count, 0)));
            for (int t = 0; t < count; ++t)
                threads_.emplace_back([&blocks] { blocks.work(); });
        } catch (const std::system_error&) {
            // The system gives no further thread: the work goes on with
            // those started, if any.
        } catch (const std::bad_alloc&) {
            // Nor memory for one: the same.
        }
    }
    bool none() const { return threads_.empty(); }
    ~Workers()
    {
        blocks_.stop();
        for (std::thread& t : threads_)
            t.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

private:
    Blocks& blocks_;
    std::vector<std::thread> threads_;
};
}

namespace {
// Without a worker thread the calling thread makes each block itself.
bool inOrder(int blocks, const std::function<QByteArray(int)>& make, const std::function<bool(int, QByteArray&)>& take)
{
    for (int block = 0; block < blocks; ++block) {
        QByteArray bytes = make(block);
        if (!take(block, bytes))
            return false;
    }
    return true;
}

// The calling thread writes what the workers make: one core is its.
int workerCount() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 8); }

int ahead(int workers) { return 2 * workers; }
}

int mostHeld() { return ahead(workerCount()) + 1; }

bool run(int blocks, const std::function<QByteArray(int)>& make, const std::function<bool(int, QByteArray&)>& take)
{
    const int workers = workerCount();
    Blocks made(blocks, ahead(workers), make);
    const Workers threads(made, std::min(workers, blocks));
    if (threads.none())
        return inOrder(blocks, make, take);
    for (int block = 0; block < blocks; ++block) {
        Slot slot = made.take(block);
        if (slot.error)
            std::rethrow_exception(slot.error);
        if (!take(block, slot.bytes))
            return false;
    }
    return true;
}
}
