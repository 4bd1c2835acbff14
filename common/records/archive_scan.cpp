#include "common/records/archive_scan.h"

#include "base/test_seams.h"

#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace ArchiveScan {
namespace {
int partsForTests = 0;
const TestSeams::Reset resetParts([] { partsForTests = 0; });

// One per core, at most eight.
int threads()
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::min(cores, 8);
}
}

void setPartsForTests(int parts) { partsForTests = parts; }

int parts(qint64 count, int recordSize)
{
    if (partsForTests > 0)
        return partsForTests;
    // A small archive is read on the calling thread: starting threads and
    // merging their results would cost more than they share out. A large one
    // is cut into parts of a few megabytes, several per thread, so that a
    // thread the system holds back leaves its parts to the others.
    constexpr qint64 kSmall = 16 << 20;
    constexpr qint64 kPart = 16 << 20;
    const qint64 bytes = count * recordSize;
    if (bytes < kSmall || threads() == 1)
        return 1;
    return int(std::clamp<qint64>(bytes / kPart, 2, 2 * qint64(threads())));
}

int shares(qint64 count, qint64 least)
{
    if (partsForTests > 0)
        return partsForTests;
    return int(std::clamp<qint64>(count / std::max<qint64>(least, 1), 1, threads()));
}

void split(qint64 count, int parts, const std::function<void(int, qint64, qint64)>& work)
{
    parts = int(std::clamp<qint64>(parts, 1, std::max<qint64>(count, 1)));
    std::vector<std::exception_ptr> failures(static_cast<size_t>(parts));
    std::atomic<int> next{0};
    const auto run = [&] {
        for (int part = next++; part < parts; part = next++) {
            try {
                work(part, count * part / parts, count * (part + 1) / parts);
            } catch (...) {
                failures[size_t(part)] = std::current_exception();
            }
        }
    };
    // Room for every one first, so that no start fails on the vector's
    // growth: an exception that left started helpers to the vector's
    // destruction would end the program.
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(size_t(std::min(parts, threads())));
        for (int t = 1; t < std::min(parts, threads()); ++t)
            helpers.emplace_back(run);
    } catch (const std::system_error&) {
        // The system gives no further thread: those started and this one
        // take every part between them.
    } catch (const std::bad_alloc&) {
        // Nor memory for one: the same.
    }
    run();
    for (std::thread& t : helpers)
        t.join();
    for (const std::exception_ptr& f : failures)
        if (f)
            std::rethrow_exception(f);
}
}
