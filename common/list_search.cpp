#include "common/list_search.h"
#include "base/textrules.h"
#include "common/archive_file.h"
#include "common/archive_scan.h"
#include "common/list_merge.h"
#include <vector>

namespace ListSearch {
namespace {
// What a search lists from one part of the archive, in file order until
// sorted; a failure part way keeps what was listed before it.
struct Listed {
    KeyedLines lines;
    bool failed = false;
    ArchiveError error{""};
};

QStringList merged(std::vector<Listed>& parts)
{
    std::vector<KeyedLines> lists;
    lists.reserve(parts.size());
    for (Listed& part : parts)
        lists.push_back(std::move(part.lines));
    return merge(lists);
}

// The records of [begin, end) that `take` lists, sorted: a record's line is
// built only when it is listed. all: every record is taken.
template <class Take>
void listRange(const ArchiveFile& file, const LineLayout& layout, qint64 begin, qint64 end, bool all, Take&& take,
               Listed& listed)
{
    if (all) {
        listed.lines.lines.reserve(end - begin);
        listed.lines.keys.reserve(end - begin);
    }
    try {
        ArchiveScan::range(file, begin, end, [&](const char* record, qint64) {
            if (all || take(record))
                listed.lines.add(layout.build(record));
            return true;
        });
    } catch (const ArchiveError& e) {
        listed.failed = true;
        listed.error = e;
    }
    listed.lines.sort();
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
            lines = merged(parts);
            throw error;
        }
        file.close();
    } catch (const ArchiveError&) {
        if (lines.isEmpty() && !parts.empty())
            lines = merged(parts);
        throw;
    }
    if (!parts.empty())
        lines = merged(parts);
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
