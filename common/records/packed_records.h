#pragma once
#include "common/records/record.h"

#include <QByteArray>

#include <vector>

// Records kept in memory without the padding of the file: of each field its
// length byte and its text. A window over a whole archive holds about what
// the records say, not the size of their fixed fields.
class PackedRecords {
public:
    explicit PackedRecords(const RecordSchema& schema);

    // The bytes of a record packed at its longest: every field full.
    qint64 longest() const;
    // The bytes of the longest record held.
    qint64 longestHeld() const { return longestHeld_; }
    // Room for this many records at their longest, taken at once: the
    // records then go in without a copy of those before them.
    void reserve(qint64 count);
    // A record's bytes as the file holds them.
    void append(const char* record);
    qint64 count() const { return qint64(starts_.size()); }
    // The record as the file would hold it: each field's length and text,
    // zero after them.
    void unpack(qint64 index, QByteArray& record) const;
    void clear();
    void squeeze();  // gives back the room kept for more records

private:
    const RecordSchema* schema_;
    std::vector<int> offsets_;  // of each field in the file's record
    QByteArray data_;
    std::vector<qint64> starts_;  // of each record in data_
    qint64 longestHeld_ = 0;
};
