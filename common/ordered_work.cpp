#include "common/ordered_work.h"
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace OrderedWork {

bool run(int blocks, const std::function<QByteArray(int)>& make, const std::function<bool(int, QByteArray&)>& take)
{
    struct Slot {
        QByteArray bytes;
        std::exception_ptr error;
        bool done = false;
    };
    // The calling thread writes what the workers make: one core is its.
    const int workers = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 8);
    const int ahead = 2 * workers;
    std::vector<Slot> results(static_cast<size_t>(std::max(blocks, 0)));
    std::mutex mutex;
    std::condition_variable made, room;
    int next = 0, taken = 0;
    bool stop = false;

    const auto work = [&] {
        for (;;) {
            int block;
            {
                std::unique_lock<std::mutex> lock(mutex);
                room.wait(lock, [&] { return stop || next >= blocks || next < taken + ahead; });
                if (stop || next >= blocks)
                    return;
                block = next++;
            }
            Slot result;
            try {
                result.bytes = make(block);
            } catch (...) {
                result.error = std::current_exception();
            }
            result.done = true;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                results[size_t(block)] = std::move(result);
            }
            made.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::min(workers, blocks); ++t)
        threads.emplace_back(work);
    // However the taking ends, the workers stop and are waited for.
    struct Join {
        std::vector<std::thread>& threads;
        std::mutex& mutex;
        std::condition_variable& room;
        bool& stop;
        ~Join()
        {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                stop = true;
            }
            room.notify_all();
            for (std::thread& t : threads)
                t.join();
        }
    } join{threads, mutex, room, stop};

    for (int block = 0; block < blocks; ++block) {
        Slot slot;
        {
            std::unique_lock<std::mutex> lock(mutex);
            made.wait(lock, [&] { return results[size_t(block)].done; });
            slot = std::move(results[size_t(block)]);
            taken = block + 1;
        }
        room.notify_all();
        if (slot.error)
            std::rethrow_exception(slot.error);
        if (!take(block, slot.bytes))
            return false;
    }
    return true;
}
}
