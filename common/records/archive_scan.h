#pragma once
#include "common/records/archive_file.h"

#include <QByteArray>

#include <algorithm>
#include <functional>

// Reading a whole archive fast: in large blocks, each record looked at where
// it lies in the block, and split over threads where the archive is large.
namespace ArchiveScan {

constexpr qint64 kBlockBytes = 1 << 20;

// Calls visit(record bytes, index from 0) for the records [begin, end) in
// file order until it returns false. Throws ArchiveError; the records
// visited before stay visited.
template <class Visit>
void range(const ArchiveFile& file, qint64 begin, qint64 end, Visit&& visit)
{
    const int size = file.recordSize();
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / size);
    QByteArray block;
    for (qint64 at = begin; at < end; at += perBlock) {
        const qint64 n = std::min(perBlock, end - at);
        file.readRecords(at + 1, n, block);
        const char* record = block.constData();
        for (qint64 i = 0; i < n; ++i, record += size)
            if (!visit(record, at + i))
                return;
    }
}

// How many parts a scan of count records is cut into: one for a small
// archive, several per thread for a large one.
int parts(qint64 count, int recordSize);
// How many threads share out `count` items, each taking at least `least`.
int shares(qint64 count, qint64 least);
// Tests split small archives: parts() and shares() give this many (0: their
// own choice).
void setPartsForTests(int parts);

// Runs work(part, begin, end) over the parts of [0, count) on as many
// threads as there are cores (at most eight, the calling thread one of
// them), each thread taking the next part not yet taken, and returns when
// all parts have ended. Where parts throw, the first part's exception is
// thrown again.
void split(qint64 count, int parts, const std::function<void(int part, qint64 begin, qint64 end)>& work);
}
