#include "common/list_merge.h"
#include "common/archive_scan.h"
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
}

QStringList merge(std::vector<KeyedLines>& lists)
{
    if (lists.size() == 1)
        return std::move(lists.front().lines);
    const size_t count = lists.size();
    qsizetype total = 0;
    for (const KeyedLines& l : lists)
        total += l.lines.size();
    QStringList merged(total);
    QString* const out = merged.data();

    // The ranges' bounds: first words sampled evenly from every list.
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
    // Where each range starts in each list, and in the merged list.
    const size_t parts = bounds.size() + 1;
    std::vector<std::vector<int>> starts(parts + 1, std::vector<int>(count, 0));
    std::vector<qsizetype> at(parts + 1, 0);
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
    ArchiveScan::split(qint64(parts), int(parts), [&](int r, qint64, qint64) {
        mergeRange(lists, starts[size_t(r)], starts[size_t(r) + 1], out + at[size_t(r)]);
    });
    return merged;
}
}
