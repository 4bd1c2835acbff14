#include "common/lists/list_order.h"

namespace ListSearch {
namespace {
struct Head {
    quint64 word;  // the word of the level being sorted
    int index;
};

// Sorts the lines' heads by one word of their keys, then each group that
// agrees by the next.
class LevelSort {
public:
    LevelSort(const std::vector<quint64>& words, const std::vector<int>& sizes) : words_(words), sizes_(sizes) {}
    void sortLevel(Head* begin, Head* end, int level, const QStringList& lines) const;

private:
    void sortGroup(Head* begin, Head* end, int level, bool longer, const QStringList& lines) const;

    const std::vector<quint64>& words_;
    const std::vector<int>& sizes_;
    static constexpr int kWords = SortKeys::kWords;
};

void LevelSort::sortLevel(Head* begin, Head* end, int level, const QStringList& lines) const
{
    std::sort(begin, end, [](const Head& a, const Head& b) { return a.word < b.word; });
    for (Head* group = begin; group != end;) {
        Head* next = group + 1;
        bool longer = sizes_[size_t(group->index)] > (level + 1) * 4;
        while (next != end && next->word == group->word) {
            longer = longer || sizes_[size_t(next->index)] > (level + 1) * 4;
            ++next;
        }
        if (next - group > 1)
            sortGroup(group, next, level, longer, lines);
        group = next;
    }
}

void LevelSort::sortGroup(Head* begin, Head* end, int level, bool longer, const QStringList& lines) const
{
    if (longer && level + 1 < kWords) {
        for (Head* h = begin; h != end; ++h)
            h->word = words_[size_t(h->index) * kWords + level + 1];
        sortLevel(begin, end, level + 1, lines);
        return;
    }
    // Equal lines keep the archive's order. The words compared so far
    // hold the lines' first characters: the lines are compared after them.
    const qsizetype known = qsizetype(level + 1) * 4;
    std::sort(begin, end, [&](const Head& a, const Head& b) {
        if (longer) {
            const QString& la = lines.at(a.index);
            const QString& lb = lines.at(b.index);
            if (lessFrom(la, lb, known))
                return true;
            if (lessFrom(lb, la, known))
                return false;
        } else if (sizes_[size_t(a.index)] != sizes_[size_t(b.index)]) {
            // Differing only by trailing characters of code 0.
            return sizes_[size_t(a.index)] < sizes_[size_t(b.index)];
        }
        return a.index < b.index;
    });
}
}

bool lineLess(const QString& a, const QString& b) { return lessFrom(a, b, 0); }

void sortLines(QStringList& lines)
{
    SortKeys keys;
    keys.reserve(lines.size());
    for (const QString& l : lines)
        keys.add(l);
    keys.sort(lines);
}

void SortKeys::sort(QStringList& lines)
{
    std::vector<Head> heads(sizes_.size());
    for (size_t i = 0; i < heads.size(); ++i)
        heads[i] = Head{words_[i * kWords], int(i)};
    LevelSort(words_, sizes_).sortLevel(heads.data(), heads.data() + heads.size(), 0, lines);
    QStringList sorted;
    sorted.reserve(lines.size());
    std::vector<quint64> words;
    words.reserve(words_.size());
    std::vector<int> sizes;
    sizes.reserve(sizes_.size());
    for (const Head& h : heads) {
        sorted.append(std::move(lines[h.index]));
        const auto first = words_.begin() + std::ptrdiff_t(h.index) * kWords;
        words.insert(words.end(), first, first + kWords);
        sizes.push_back(sizes_[size_t(h.index)]);
    }
    lines = std::move(sorted);
    words_ = std::move(words);
    sizes_ = std::move(sizes);
}
}
