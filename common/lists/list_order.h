#pragma once
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// The order of a list's lines, and the keys that sort a search's lines fast.
namespace ListSearch {

inline char16_t upperChar(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// The list order: character codes, the letters a to z taken as capitals; a
// line that begins a longer one comes first.
bool lineLess(const QString& a, const QString& b);
void sortLines(QStringList& lines);
// The list order from character `from` on, the characters before it equal.
inline bool lessFrom(const QString& a, const QString& b, qsizetype from)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = from; i < n; ++i) {
        const char16_t ca = upperChar(pa[i]);
        const char16_t cb = upperChar(pb[i]);
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

// The sort works on the first 32 characters of every line, folded and packed
// four to a word, kept side by side in one array that stays in the cache; a
// missing character packs as 0, so a line sorts before its longer lines. The
// lines themselves are read only where 32 characters agree.
class SortKeys {
public:
    static constexpr int kWords = 8;

    void reserve(qsizetype n)
    {
        words_.reserve(size_t(n) * kWords);
        sizes_.reserve(size_t(n));
    }
    void add(const QString& line)
    {
        const char16_t* data = reinterpret_cast<const char16_t*>(line.constData());
        const int size = int(line.size());
        for (int w = 0; w < kWords; ++w) {
            quint64 word = 0;
            for (int c = 0; c < 4; ++c) {
                const int at = w * 4 + c;
                word = (word << 16) | (at < size ? upperChar(data[at]) : 0u);
            }
            words_.push_back(word);
        }
        sizes_.push_back(size);
    }
    // Sorts the lines, and the keys with them. Equal lines keep their order.
    void sort(QStringList& lines);

    quint64 firstWord(int i) const { return words_[size_t(i) * kWords]; }
    // The first line whose first word is not below the word (sorted keys).
    int lowerBound(quint64 word) const
    {
        int low = 0, high = int(sizes_.size());
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (firstWord(mid) < word)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }
    void copyWords(int i, quint64* to) const { std::copy_n(words_.data() + std::ptrdiff_t(i) * kWords, kWords, to); }

    // The line order between line i of these keys and line j of others.
    static bool less(const SortKeys& a, int i, const QString& lineA, const SortKeys& b, int j, const QString& lineB)
    {
        const quint64* wa = a.words_.data() + std::ptrdiff_t(i) * kWords;
        const quint64* wb = b.words_.data() + std::ptrdiff_t(j) * kWords;
        for (int w = 0; w < kWords; ++w)
            if (wa[w] != wb[w])
                return wa[w] < wb[w];
        const int sa = a.sizes_[size_t(i)], sb = b.sizes_[size_t(j)];
        if (sa > kWords * 4 || sb > kWords * 4)
            return lessFrom(lineA, lineB, qsizetype(kWords) * 4);
        return sa < sb;  // differing only by trailing characters of code 0
    }

private:
    std::vector<quint64> words_;
    std::vector<int> sizes_;
};
}
