#include "common/lists/list_merge.h"

#include "common/records/archive_scan.h"

#include <algorithm>

namespace ListSearch {
namespace {
// Merges the lines [begin[l], end[l]) of each list into `out`, in list order.
void mergeRange(std::vector<KeyedLines>& lists, const std::vector<int>& begin, const std::vector<int>& end,
                QString* out)
{
    // A heap of the lists by their next lines, whose keys are copied side by
    // side so that most steps compare them without reaching into the lists.
    const int count = int(lists.size());
    std::vector<int> next = begin;
    std::vector<quint64> heads(static_cast<size_t>(count) * SortKeys::kWords, 0);
    const auto before = [&](int l, int m) {
        const quint64* a = heads.data() + std::ptrdiff_t(l) * SortKeys::kWords;
        const quint64* b = heads.data() + std::ptrdiff_t(m) * SortKeys::kWords;
        for (int w = 0; w < SortKeys::kWords; ++w)
            if (a[w] != b[w])
                return a[w] < b[w];
        const KeyedLines& x = lists[size_t(l)];
        const KeyedLines& y = lists[size_t(m)];
        const int i = next[size_t(l)], j = next[size_t(m)];
        if (SortKeys::less(x.keys, i, x.lines.at(i), y.keys, j, y.lines.at(j)))
            return true;
        if (SortKeys::less(y.keys, j, y.lines.at(j), x.keys, i, x.lines.at(i)))
            return false;
        return l < m;
    };
    const auto after = [&](int l, int m) { return before(m, l); };
    const auto load = [&](int l) {
        lists[size_t(l)].keys.copyWords(next[size_t(l)], heads.data() + std::ptrdiff_t(l) * SortKeys::kWords);
    };
    std::vector<int> heap;
    for (int l = 0; l < count; ++l)
        if (begin[size_t(l)] < end[size_t(l)]) {
            load(l);
            heap.push_back(l);
        }
    std::make_heap(heap.begin(), heap.end(), after);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), after);
        const int l = heap.back();
        int& i = next[size_t(l)];
        *out++ = std::move(lists[size_t(l)].lines.data()[i++]);
        if (i < end[size_t(l)]) {
            load(l);
            std::push_heap(heap.begin(), heap.end(), after);
        } else {
            heap.pop_back();
        }
    }
}

// The first words that bound the ranges of a merge on several threads,
// sampled evenly from every list; none for a merge on one thread.
std::vector<quint64> rangeBounds(const std::vector<KeyedLines>& lists, qsizetype total)
{
    const int ranges = ArchiveScan::shares(total, 16384);
    std::vector<quint64> bounds;
    if (ranges > 1) {
        std::vector<quint64> samples;
        for (const KeyedLines& l : lists)
            for (int s = 0; s < 64 && !l.lines.isEmpty(); ++s)
                samples.push_back(l.keys.firstWord(int(l.lines.size() * s / 64)));
        std::sort(samples.begin(), samples.end());
        for (int r = 1; r < ranges; ++r) {
            const quint64 bound = samples[samples.size() * size_t(r) / size_t(ranges)];
            if (bounds.empty() || bound > bounds.back())
                bounds.push_back(bound);
        }
    }
    return bounds;
}

// The ranges of a merge: where each starts in each list, and in the merged
// list; after the last range, the lists' ends and the merged list's.
struct Ranges {
    std::vector<std::vector<int>> starts;  // by range, then by list
    std::vector<qsizetype> at;

    Ranges(const std::vector<KeyedLines>& lists, const std::vector<quint64>& bounds)
        : starts(bounds.size() + 2, std::vector<int>(lists.size(), 0)), at(bounds.size() + 2, 0)
    {
        const size_t count = lists.size();
        const size_t parts = bounds.size() + 1;
        for (size_t l = 0; l < count; ++l) {
            starts[parts][l] = int(lists[l].lines.size());
            for (size_t r = 1; r < parts; ++r)
                starts[r][l] = lists[l].keys.lowerBound(bounds[r - 1]);
        }
        for (size_t r = 1; r <= parts; ++r)
            for (size_t l = 0; l < count; ++l)
                at[r] += starts[r][l] - starts[r - 1][l];
        for (size_t r = 1; r <= parts; ++r)
            at[r] += at[r - 1];
    }
    int count() const { return int(at.size()) - 1; }
};
}

QStringList merge(std::vector<KeyedLines>& lists)
{
    if (lists.size() == 1)
        return std::move(lists.front().lines);
    qsizetype total = 0;
    for (const KeyedLines& l : lists)
        total += l.lines.size();
    QStringList merged(total);
    QString* const out = merged.data();
    const Ranges ranges(lists, rangeBounds(lists, total));
    const int parts = ranges.count();
    ArchiveScan::split(qint64(parts), parts, [&](int r, qint64, qint64) {
        mergeRange(lists, ranges.starts[size_t(r)], ranges.starts[size_t(r) + 1], out + ranges.at[size_t(r)]);
    });
    return merged;
}
}
