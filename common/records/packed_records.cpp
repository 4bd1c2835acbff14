#include "common/records/packed_records.h"

#include <algorithm>
#include <cstring>

namespace {
// Fields are copied this many bytes at a time, a little past their text.
constexpr int kStep = 16;
}

PackedRecords::PackedRecords(const RecordSchema& schema) : schema_(&schema)
{
    for (int i = 0; i < schema.count; ++i)
        offsets_.push_back(schema.offset(i));
}

qint64 PackedRecords::longest() const
{
    // A field packs into its length byte and its text.
    qint64 bytes = 0;
    for (int i = 0; i < schema_->count; ++i)
        bytes += 1 + schema_->fields[i].capacity;
    return bytes;
}

void PackedRecords::reserve(qint64 count)
{
    // Append wants room for the last record at its size in the file, and a step.
    if (count > 0)
        data_.reserve(qsizetype((count - 1) * longest() + schema_->size() + kStep));
    starts_.reserve(size_t(count));
}

void PackedRecords::append(const char* record)
{
    // Packed in place at the end, the space made once: a record's packed
    // size is at most its size in the file. Fields are copied 16 bytes at a
    // time, a little past their text where the record goes on beyond it.
    const int size = schema_->size();
    const qsizetype at = data_.size();
    if (data_.capacity() < at + size + kStep)
        data_.reserve(std::max<qsizetype>(2 * data_.capacity(), at + size + kStep));
    data_.resize(at + size + kStep);
    char* out = data_.data() + at;
    for (int i = 0; i < schema_->count; ++i) {
        const int offset = offsets_[size_t(i)];
        const char* field = record + offset;
        // A length beyond the capacity (a file written elsewhere) is read as the capacity.
        const int length = std::min<int>(static_cast<unsigned char>(field[0]), schema_->fields[i].capacity);
        *out = char(length);
        if (offset + 1 + length + kStep <= size) {
            for (int k = 0; k < length; k += kStep)
                std::memcpy(out + 1 + k, field + 1 + k, kStep);
        } else {
            std::memcpy(out + 1, field + 1, size_t(length));
        }
        out += length + 1;
    }
    data_.resize(out - data_.constData());
    longestHeld_ = std::max<qint64>(longestHeld_, data_.size() - at);
    starts_.push_back(at);
}

void PackedRecords::unpack(qint64 index, QByteArray& record) const
{
    record.fill('\0', schema_->size());
    const char* packed = data_.constData() + starts_[size_t(index)];
    char* out = record.data();
    for (int i = 0; i < schema_->count; ++i) {
        const int length = static_cast<unsigned char>(*packed);
        std::memcpy(out + offsets_[size_t(i)], packed, size_t(length) + 1);
        packed += length + 1;
    }
}

void PackedRecords::clear()
{
    data_ = QByteArray();
    starts_ = std::vector<qint64>();
    longestHeld_ = 0;
}

void PackedRecords::squeeze()
{
    data_.squeeze();
    starts_.shrink_to_fit();
}
