#include "common/list_search.h"
#include "base/textrules.h"
#include "common/archive_file.h"
#include "common/archive_scan.h"
#include "common/fixed_text.h"
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <vector>

namespace ListSearch {
namespace {
inline char16_t lowerChar(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
inline char16_t upperChar(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// key is already lower-cased A to Z; an empty key is found nowhere.
bool containsFolded(const QString& text, const QString& key)
{
    if (key.isEmpty() || key.size() > text.size())
        return false;
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* k = reinterpret_cast<const char16_t*>(key.constData());
    const auto found =
        std::search(t, t + text.size(), k, k + key.size(), [](char16_t a, char16_t b) { return lowerChar(a) == b; });
    return found != t + text.size();
}

// The code page, byte to character, as FixedText decodes it; a search turns
// every record into text, so it reads the bytes through this table directly.
const char16_t* codePage()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString c = FixedText::decode(QByteArray(1, static_cast<char>(b)));
            t[b] = c.isEmpty() ? u'\uFFFD' : c.at(0).unicode();
        }
        return t;
    }();
    return table.data();
}

// A stored field's text, trimmed as FixedText loads it: in the code page a
// character of code 32 or lower is exactly a byte of 32 or lower.
struct FieldView {
    const unsigned char* data;
    int size;
};

FieldView view(const char* record, int offset, int capacity)
{
    const auto* field = reinterpret_cast<const unsigned char*>(record + offset);
    int begin = 0, end = std::min<int>(field[0], capacity);
    const unsigned char* text = field + 1;
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    return {text + begin, end - begin};
}

// key is lower-cased A to Z and not empty.
bool fieldContains(FieldView field, const QString& key)
{
    const char16_t* page = codePage();
    const char16_t* k = reinterpret_cast<const char16_t*>(key.constData());
    const int m = int(key.size());
    for (int i = 0; i + m <= field.size; ++i) {
        int j = 0;
        while (j < m && lowerChar(page[field.data[i + j]]) == k[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

int fieldIndex(const RecordSchema& schema, const QString& name)
{
    const int i = schema.indexOf(name.toLatin1().constData());
    Q_ASSERT_X(i >= 0, "ListSearch", qPrintable(name));
    return i;
}
}

QString leftStr(const QString& text, int n) { return n < text.size() ? text.left(std::max(n, 0)) : text; }

QString padded(const QString& text, int width) { return leftStr(text + QString(width, QLatin1Char(' ')), width); }

QString lowerAZ(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        c = QChar(lowerChar(c.unicode()));
    return r;
}

LineLayout::LineLayout(const RecordSchema& schema, const QList<LinePart>& parts)
{
    for (const LinePart& p : parts) {
        Part part{p.label, {}, p.width};
        for (const QString& name : p.fields) {
            const int i = fieldIndex(schema, name);
            part.fields.append({schema.offset(i), schema.fields[i].capacity});
        }
        fixedLength_ += int(part.label.size()) + std::max(part.width, 0);
        parts_.append(part);
    }
}

QString LineLayout::build(const Record& record) const { return build(record.bytes().constData()); }

QString LineLayout::build(const char* bytes) const
{
    const char16_t* page = codePage();
    // Every field's stored text first, then the line's length, so that the
    // line is written in place once.
    QVarLengthArray<FieldView, 16> views;
    int length = fixedLength_;
    for (const Part& part : parts_)
        for (int i = 0; i < part.fields.size(); ++i) {
            views.append(view(bytes, part.fields[i].offset, part.fields[i].capacity));
            if (part.width <= 0)
                length += (i > 0) + views.last().size;
        }
    QString line(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    char16_t* const end = out + length;
    const FieldView* v = views.constData();
    for (const Part& part : parts_) {
        std::copy_n(reinterpret_cast<const char16_t*>(part.label.constData()), part.label.size(), out);
        out += part.label.size();
        // The value is the fields joined by blanks, padded or cut to the width.
        char16_t* const limit = part.width > 0 ? out + part.width : end;
        for (int i = 0; i < part.fields.size(); ++i, ++v) {
            if (i > 0 && out < limit)
                *out++ = u' ';
            const int n = std::min<int>(v->size, int(limit - out));
            for (int k = 0; k < n; ++k)
                out[k] = page[v->data[k]];
            out += n;
        }
        if (part.width > 0) {
            std::fill(out, limit, u' ');
            out = limit;
        }
    }
    return line;
}

Criteria::Criteria(const RecordSchema& schema, const QList<ListCriterion>& criteria, const QStringList& texts)
{
    for (int c = 0; c < criteria.size() && c < texts.size(); ++c) {
        if (TextRules::isBlank(texts[c]))
            continue;
        const int i = fieldIndex(schema, criteria[c].field);
        // The text as typed: blanks around it take part in the match.
        filled_.append({schema.offset(i), schema.fields[i].capacity, lowerAZ(texts[c])});
    }
}

int Criteria::occurring(const Record& record) const { return occurring(record.bytes().constData()); }

int Criteria::occurring(const char* bytes) const
{
    int c = 0;
    for (const Filled& f : filled_)
        if (fieldContains(view(bytes, f.offset, f.capacity), f.key))
            ++c;
    return c;
}

namespace {
// The list order from character `from` on, the characters before it equal.
bool lessFrom(const QString& a, const QString& b, qsizetype from)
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
}

bool lineLess(const QString& a, const QString& b) { return lessFrom(a, b, 0); }

namespace {
// The sort works on the first 32 characters of every line, folded and packed
// four to a word, kept side by side in one array that stays in the cache; a
// missing character packs as 0, so a line sorts before its longer lines. The
// lines themselves are read only where 32 characters agree.
constexpr int kWords = 8;

class SortKeys {
public:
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
    // Sorts the lines, and the keys with them.
    void sort(QStringList& lines)
    {
        std::vector<Head> heads(sizes_.size());
        for (size_t i = 0; i < heads.size(); ++i)
            heads[i] = Head{words_[i * kWords], int(i)};
        sortLevel(heads.data(), heads.data() + heads.size(), 0, lines);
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

    static constexpr int kWords = ListSearch::kWords;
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
            return lessFrom(lineA, lineB, kWords * 4);
        return sa < sb;  // differing only by trailing characters of code 0
    }

private:
    struct Head {
        quint64 word;  // the word of the level being sorted
        int index;
    };

    // Sorts by one word, then each group that agrees by the next.
    void sortLevel(Head* begin, Head* end, int level, const QStringList& lines) const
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

    void sortGroup(Head* begin, Head* end, int level, bool longer, const QStringList& lines) const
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

    std::vector<quint64> words_;
    std::vector<int> sizes_;
};
}

void sortLines(QStringList& lines)
{
    SortKeys keys;
    keys.reserve(lines.size());
    for (const QString& l : lines)
        keys.add(l);
    keys.sort(lines);
}

int findNext(const QStringList& lines, int current, const QString& key, const QString& lastKey)
{
    const int count = int(lines.size());
    if (count == 0)
        return -1;
    if (current < 0 || current >= count)
        current = 0;
    const auto matches = [&](int row) { return containsFolded(lines.at(row), key); };
    int start;
    if (key != lastKey) {
        start = 0;
        if (matches(0))
            return 0;
    } else {
        start = current;
    }
    int row = start;
    do {
        row = (row + 1) % count;
        if (matches(row))
            return row;
    } while (row != start);
    return current;
}
namespace {
// What a search lists from one part of the archive, in file order until
// sorted; a failure part way keeps what was listed before it.
struct Listed {
    QStringList lines;
    SortKeys keys;  // taken while each new line is still in the cache
    bool failed = false;
    ArchiveError error{""};

    void add(QString line)
    {
        lines.append(std::move(line));
        keys.add(lines.last());
    }
};

// Merges lists sorted each by itself into one; of equal lines, those of an
// earlier list (earlier in the archive) come first.
// Merges the lines [begin[l], end[l]) of each list into `out`, in list order.
void mergeRange(std::vector<Listed>& lists, const std::vector<int>& begin, const std::vector<int>& end, QString* out)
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
        const Listed& x = lists[size_t(l)];
        const Listed& y = lists[size_t(m)];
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

// Merges lists sorted each by itself into one; of equal lines, those of an
// earlier list (earlier in the archive) come first. A long list is merged on
// several threads, each taking the lines whose first four letters fall in
// its range: the list order sorts by them first.
QStringList merge(std::vector<Listed>& lists)
{
    if (lists.size() == 1)
        return std::move(lists.front().lines);
    const size_t count = lists.size();
    qsizetype total = 0;
    for (const Listed& l : lists)
        total += l.lines.size();
    QStringList merged(total);
    QString* const out = merged.data();

    // The ranges' bounds: first words sampled evenly from every list.
    const int ranges = ArchiveScan::shares(total, 16384);
    std::vector<quint64> bounds;
    if (ranges > 1) {
        std::vector<quint64> samples;
        for (const Listed& l : lists)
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

// The records of [begin, end) that `take` lists, sorted: a record's line is
// built only when it is listed. all: every record is taken.
template <class Take>
void listRange(const ArchiveFile& file, const LineLayout& layout, qint64 begin, qint64 end, bool all, Take&& take,
               Listed& listed)
{
    if (all) {
        listed.lines.reserve(end - begin);
        listed.keys.reserve(end - begin);
    }
    try {
        ArchiveScan::range(file, begin, end, [&](const char* record, qint64) {
            if (all || take(record))
                listed.add(layout.build(record));
            return true;
        });
    } catch (const ArchiveError& e) {
        listed.failed = true;
        listed.error = e;
    }
    listed.keys.sort(listed.lines);
}
}

namespace {
// What a listed record costs at the least: its line (two bytes a character),
// the string's header, its places in the lists of the search and of the
// window, and the list widget's item (about 490 bytes for a line of 105
// characters, measured once the list shows).
qint64 lineCost(const LineLayout& layout) { return 256 + 2 * qint64(layout.fixedLength()); }
}

void search(const ListDescription& description, const QStringList& criterionTexts, QStringList& lines)
{
    lines.clear();
    const RecordSchema& schema = *description.schema;
    const LineLayout layout(schema, description.line);
    const Criteria criteria(schema, description.criteria, criterionTexts);
    const bool filtered = description.criteria.isEmpty() && description.filter;
    const int required = criteria.filled();
    // One part of the archive: by the filled criteria, which read only their
    // fields, or by the filter, which reads the record.
    const auto listPart = [&](const ArchiveFile& file, qint64 begin, qint64 end, Listed& listed) {
        if (filtered) {
            Record record(schema);
            listRange(
                file, layout, begin, end, false,
                [&](const char* bytes) {
                    record.bytes() = QByteArray::fromRawData(bytes, schema.size());
                    return description.filter(record);
                },
                listed);
        } else {
            listRange(
                file, layout, begin, end, required == 0,
                [&](const char* bytes) { return criteria.occurring(bytes) >= required; }, listed);
        }
    };
    // Each part is sorted by the thread that lists it; the parts are merged
    // here, in file order, up to a failure.
    std::vector<Listed> parts;
    const auto failure = [&]() -> const Listed* {
        for (const Listed& p : parts)
            if (p.failed)
                return &p;
        return nullptr;
    };
    try {
        ArchiveFile file(description.archivePath(), schema.size());
        // An archive whose lines the list could not hold, were every record
        // listed, is refused before anything is read.
        const auto holdable = [&file, &description, cost = lineCost(layout)] {
            return file.countToHold(cost, description.mostLines);
        };
        // Records appended while the search runs are searched too, as a
        // record by record reading up to the end would find them.
        for (qint64 done = 0, count = holdable(); done < count && !failure(); done = count, count = holdable()) {
            const ArchiveFile::Lock lock(file, false);
            const size_t first = parts.size();
            parts.resize(first + size_t(ArchiveScan::parts(count - done, schema.size())));
            ArchiveScan::split(count - done, int(parts.size() - first), [&](int part, qint64 begin, qint64 end) {
                listPart(file, done + begin, done + end, parts[first + size_t(part)]);
            });
        }
        if (const Listed* failed = failure()) {
            const ArchiveError error = failed->error;
            parts.erase(parts.begin() + (failed - parts.data()) + 1, parts.end());
            lines = merge(parts);
            throw error;
        }
        file.close();
    } catch (const ArchiveError&) {
        if (lines.isEmpty() && !parts.empty())
            lines = merge(parts);
        throw;
    }
    if (!parts.empty())
        lines = merge(parts);
}

QStringList search(const ListDescription& description, const QStringList& criterionTexts)
{
    QStringList lines;
    search(description, criterionTexts, lines);
    return lines;
}

void forEachEqual(const ListDescription& description, const QString& chosen,
                  const std::function<void(const Record&, qint64 number)>& apply)
{
    const RecordSchema& schema = *description.schema;
    const LineLayout layout(schema, description.line);
    const QString wanted = TextRules::trim(chosen);
    const auto equal = [&](const char* record) { return TextRules::trim(layout.build(record)) == wanted; };
    ArchiveFile file(description.archivePath(), schema.size());
    // The lines are rebuilt on several threads, which keep only the numbers
    // of the equal records, however many they are; those records are read
    // again and applied here, in file order, up to a failure.
    struct Equal {
        std::vector<qint64> numbers;
        bool failed = false;
        ArchiveError error{""};
    };
    // Refused where the list that it comes from would be.
    const auto holdable = [&file, &description, cost = lineCost(layout)] {
        return file.countToHold(cost, description.mostLines);
    };
    Record record(schema);
    for (qint64 done = 0, count = holdable(); done < count; done = count, count = holdable()) {
        std::vector<Equal> parts(size_t(ArchiveScan::parts(count - done, schema.size())));
        {
            const ArchiveFile::Lock lock(file, false);
            ArchiveScan::split(count - done, int(parts.size()), [&](int p, qint64 begin, qint64 end) {
                Equal& part = parts[size_t(p)];
                try {
                    ArchiveScan::range(file, done + begin, done + end, [&](const char* bytes, qint64 index) {
                        if (equal(bytes))
                            part.numbers.push_back(index + 1);
                        return true;
                    });
                } catch (const ArchiveError& e) {
                    part.failed = true;
                    part.error = e;
                }
            });
        }
        for (const Equal& part : parts) {
            for (const qint64 n : part.numbers) {
                file.readAt(n, record.bytes());
                // Another workstation may have rewritten it since: then it
                // no longer stands for the chosen line.
                if (equal(record.bytes().constData()))
                    apply(record, n);
            }
            if (part.failed)
                throw part.error;
        }
    }
    file.close();
}
}
