#include "common/lists/list_search.h"

#include "base/textrules.h"
#include "common/lists/list_merge.h"
#include "common/records/archive_file.h"
#include "common/records/archive_scan.h"

#include <vector>

namespace ListSearch {
namespace {
// What a listed record costs at the peak, its line at its longest: the
// line's text (two bytes a character), and about 430 bytes besides,
// measured once the list shows at the largest count taken: the string's
// header, its places in the lists of the search, of its merge and of the
// window, its sort keys and the list widget's item. The scan's blocks are
// given back before the lines peak, and the allocator takes them again.
qint64 lineCost(const LineLayout& layout) { return 640 + 2 * qint64(layout.longestLength()); }

// Records appended while a scan runs are scanned too, as a record by record
// reading up to the end would find them: scan(done, count) takes the records
// [done, count) of each new count until the count stays or scan returns
// false. An archive whose lines the list could not hold, were every record
// listed, is refused before anything is read.
template <class Scan>
void whileGrowing(const ArchiveFile& file, const ListDescription& description, const LineLayout& layout, Scan&& scan)
{
    const auto holdable = [&file, &description, cost = lineCost(layout)] {
        return file.countToHold(cost, 0, description.mostLines);
    };
    bool going = true;
    for (qint64 done = 0, count = holdable(); done < count && going; done = count, count = holdable())
        going = scan(done, count);
}

// One part of a scan, read on one thread: a failure part way ends the part
// and is kept, and what the part read before it stays.
struct ScanPart {
    bool failed = false;
    ArchiveError error{""};

    template <class Visit>
    void read(const ArchiveFile& file, qint64 begin, qint64 end, Visit&& visit)
    {
        try {
            ArchiveScan::range(file, begin, end, std::forward<Visit>(visit));
        } catch (const ArchiveError& e) {
            failed = true;
            error = e;
        }
    }
};

// Scans the records [done, count) under a shared lock, cut into parts that
// are appended to `parts`: scan(part, begin, end) on several threads.
template <class Part, class Scan>
void scanParts(const ArchiveFile& file, qint64 done, qint64 count, std::vector<Part>& parts, Scan&& scan)
{
    const ArchiveFile::Lock lock(file, false);
    const size_t first = parts.size();
    parts.resize(first + size_t(ArchiveScan::parts(count - done, file.recordSize())));
    ArchiveScan::split(count - done, int(parts.size() - first), [&](int part, qint64 begin, qint64 end) {
        scan(parts[first + size_t(part)], done + begin, done + end);
    });
}

// What a search lists from one part of the archive, sorted by the thread
// that lists it.
struct Listed : ScanPart {
    KeyedLines lines;

    // The line's key is taken while the line is still in the cache.
    void add(QString line)
    {
        lines.lines.append(std::move(line));
        lines.keys.add(lines.lines.last());
    }
};

// Which records a search lists, and their lines: by the filled criteria,
// which read only their fields, or by the filter, which reads the record.
class Listing {
public:
    Listing(const ListDescription& description, const QStringList& criterionTexts)
        : description_(description),
          layout_(*description.schema, description.line),
          criteria_(*description.schema, description.criteria, criterionTexts),
          filtered_(description.criteria.isEmpty() && description.filter)
    {
    }
    const LineLayout& layout() const { return layout_; }
    void list(const ArchiveFile& file, qint64 begin, qint64 end, Listed& listed) const;

private:
    template <class Take>
    void listRange(const ArchiveFile& file, qint64 begin, qint64 end, bool all, Take&& take, Listed& listed) const;

    const ListDescription& description_;
    const LineLayout layout_;
    const Criteria criteria_;
    const bool filtered_;
};

// The records of [begin, end) that the search takes, sorted.
void Listing::list(const ArchiveFile& file, qint64 begin, qint64 end, Listed& listed) const
{
    if (filtered_) {
        const RecordSchema& schema = *description_.schema;
        Record record(schema);
        listRange(
            file, begin, end, false,
            [&](const char* bytes) {
                record.bytes() = QByteArray::fromRawData(bytes, schema.size());
                return description_.filter(record);
            },
            listed);
    } else {
        const int required = criteria_.filled();
        listRange(
            file, begin, end, required == 0, [&](const char* bytes) { return criteria_.occurring(bytes) >= required; },
            listed);
    }
}

// The records of [begin, end) that `take` lists, sorted: a record's line is
// built only when it is listed. all: every record is taken.
template <class Take>
void Listing::listRange(const ArchiveFile& file, qint64 begin, qint64 end, bool all, Take&& take, Listed& listed) const
{
    if (all) {
        listed.lines.lines.reserve(end - begin);
        listed.lines.keys.reserve(end - begin);
    }
    listed.read(file, begin, end, [&](const char* record, qint64) {
        if (all || take(record))
            listed.add(layout_.build(record));
        return true;
    });
    listed.lines.sort();
}

const Listed* firstFailure(const std::vector<Listed>& parts)
{
    for (const Listed& p : parts)
        if (p.failed)
            return &p;
    return nullptr;
}

// Lists the archive in parts, in file order. A part that fails ends the
// search there: the parts after it are dropped and its failure is thrown.
void listParts(const ListDescription& description, const Listing& listing, std::vector<Listed>& parts)
{
    ArchiveFile file(description.archivePath(), description.schema->size());
    whileGrowing(file, description, listing.layout(), [&](qint64 done, qint64 count) {
        scanParts(file, done, count, parts,
                  [&](Listed& part, qint64 begin, qint64 end) { listing.list(file, begin, end, part); });
        return !firstFailure(parts);
    });
    if (const Listed* failed = firstFailure(parts)) {
        const ArchiveError error = failed->error;
        parts.erase(parts.begin() + (failed - parts.data()) + 1, parts.end());
        throw error;
    }
    file.close();
}

QStringList merged(std::vector<Listed>& parts)
{
    if (parts.empty())
        return {};
    std::vector<KeyedLines> lists;
    lists.reserve(parts.size());
    for (Listed& part : parts)
        lists.push_back(std::move(part.lines));
    return merge(lists);
}
}

void search(const ListDescription& description, const QStringList& criterionTexts, QStringList& lines)
{
    lines.clear();
    const Listing listing(description, criterionTexts);
    std::vector<Listed> parts;
    try {
        listParts(description, listing, parts);
    } catch (const ArchiveError&) {
        lines = merged(parts);
        throw;
    }
    lines = merged(parts);
}

QStringList search(const ListDescription& description, const QStringList& criterionTexts)
{
    QStringList lines;
    search(description, criterionTexts, lines);
    return lines;
}

namespace {
// The records of one part whose lines equal the chosen one, by number.
struct Equal : ScanPart {
    std::vector<qint64> numbers;
};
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
    // again and applied here, in file order, up to a failure. An archive is
    // refused where the list that the line comes from would be.
    Record record(schema);
    whileGrowing(file, description, layout, [&](qint64 done, qint64 count) {
        std::vector<Equal> parts;
        scanParts(file, done, count, parts, [&](Equal& part, qint64 begin, qint64 end) {
            part.read(file, begin, end, [&](const char* bytes, qint64 index) {
                if (equal(bytes))
                    part.numbers.push_back(index + 1);
                return true;
            });
        });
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
        return true;
    });
    file.close();
}
}
