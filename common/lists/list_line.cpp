#include "common/lists/list_line.h"

#include "base/textrules.h"
#include "common/records/fixed_text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace ListSearch {
namespace {
inline char16_t lowerChar(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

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
        int full = int(p.fields.size()) - 1;  // the blanks between the fields
        for (const QString& name : p.fields) {
            const int i = fieldIndex(schema, name);
            part.fields.append({schema.offset(i), schema.fields[i].capacity});
            full += schema.fields[i].capacity;
        }
        fixedLength_ += int(part.label.size()) + std::max(part.width, 0);
        longestLength_ += int(part.label.size()) + (part.width > 0 ? part.width : std::max(full, 0));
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
}
