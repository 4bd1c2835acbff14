#include "common/list_search.h"
#include "app/textrules.h"
#include "common/archive_file.h"
#include "common/fixed_text.h"
#include <algorithm>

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
    const auto found = std::search(t, t + text.size(), k, k + key.size(),
                                   [](char16_t a, char16_t b) { return lowerChar(a) == b; });
    return found != t + text.size();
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
        parts_.append(part);
    }
}

QString LineLayout::build(const Record& record) const
{
    const char* bytes = record.bytes().constData();
    QString line;
    line.reserve(160);
    for (const Part& part : parts_) {
        line += part.label;
        QString value;
        for (int i = 0; i < part.fields.size(); ++i) {
            if (i > 0)
                value += QLatin1Char(' ');
            value += FixedText::load(bytes + part.fields[i].offset, part.fields[i].capacity);
        }
        line += part.width > 0 ? padded(value, part.width) : value;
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

int Criteria::occurring(const Record& record) const
{
    const char* bytes = record.bytes().constData();
    int c = 0;
    for (const Filled& f : filled_)
        if (containsFolded(FixedText::load(bytes + f.offset, f.capacity), f.key))
            ++c;
    return c;
}

bool lineLess(const QString& a, const QString& b)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = upperChar(pa[i]);
        const char16_t cb = upperChar(pb[i]);
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

void sortLines(QStringList& lines)
{
    // Stable: lines equal but for case keep the archive's order.
    std::stable_sort(lines.begin(), lines.end(), lineLess);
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

void search(const ListDescription& description, const QStringList& criterionTexts, QStringList& lines)
{
    lines.clear();
    const RecordSchema& schema = *description.schema;
    const LineLayout layout(schema, description.line);
    const bool byCriteria = !description.criteria.isEmpty();
    const Criteria criteria(schema, description.criteria, criterionTexts);
    const int required = criteria.filled();
    try {
        ArchiveFile file(description.archivePath(), schema.size());
        Record record(schema);
        while (!file.atEnd()) {
            file.readNext(record.bytes());
            if (byCriteria) {
                if (required > 0 && criteria.occurring(record) < required)
                    continue;
            } else if (description.filter) {
                const ListVerdict verdict = description.filter(record);
                if (verdict == ListVerdict::Stop)
                    break;
                if (verdict == ListVerdict::Skip)
                    continue;
            }
            lines.append(layout.build(record));
        }
        file.close();
    } catch (const ArchiveError&) {
        sortLines(lines);
        throw;
    }
    sortLines(lines);
}

QStringList search(const ListDescription& description, const QStringList& criterionTexts)
{
    QStringList lines;
    search(description, criterionTexts, lines);
    return lines;
}

void forEachEqual(const ListDescription& description, const QString& chosen,
                  const std::function<void(const Record&, int number)>& apply)
{
    const RecordSchema& schema = *description.schema;
    const LineLayout layout(schema, description.line);
    const QString wanted = TextRules::trim(chosen);
    ArchiveFile file(description.archivePath(), schema.size());
    Record record(schema);
    int number = 0;
    while (!file.atEnd()) {
        file.readNext(record.bytes());
        ++number;
        if (TextRules::trim(layout.build(record)) == wanted)
            apply(record, number);
    }
    file.close();
}
}
