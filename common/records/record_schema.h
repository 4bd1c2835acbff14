#pragma once
#include <cstddef>

// A record type of an archive: its fixed-text fields in file order. Offsets
// and the record size follow from the capacities: each field takes one
// length byte plus its capacity, right after the one before it unless the
// schema states a gap (a reserved block that no field holds).
struct FieldSpec {
    const char* name;
    int capacity;
    int gapBefore = 0;  // bytes between the previous field and this one
};

// The field, placed after a gap of that many bytes.
constexpr FieldSpec afterGap(int bytes, FieldSpec field)
{
    field.gapBefore = bytes;
    return field;
}

namespace SchemaDetail {
constexpr bool sameName(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
}

struct RecordSchema {
    const FieldSpec* fields;
    int count;

    constexpr int size() const { return offset(count); }
    // The offset of a field's length byte; of the record's end for count.
    constexpr int offset(int index) const
    {
        int total = 0;
        for (int i = 0; i < index; ++i)
            total += fields[i].gapBefore + fields[i].capacity + 1;
        return index >= 0 && index < count ? total + fields[index].gapBefore : total;
    }
    // -1 when no field has the name.
    constexpr int indexOf(const char* name) const
    {
        for (int i = 0; i < count; ++i)
            if (SchemaDetail::sameName(fields[i].name, name))
                return i;
        return -1;
    }
    constexpr int offsetOf(const char* name) const { return offset(indexOf(name)); }
    constexpr int capacityOf(const char* name) const { return fields[indexOf(name)].capacity; }
    // Where the field's bytes end (its last byte + 1).
    constexpr int endOf(const char* name) const { return offsetOf(name) + capacityOf(name) + 1; }
};

template <std::size_t N>
constexpr RecordSchema makeSchema(const FieldSpec (&fields)[N])
{
    return RecordSchema{fields, static_cast<int>(N)};
}

// A macro's list of fields that ends in a brace is laid out otherwise by each
// version of clang-format: such lists keep the layout they are written in.
// clang-format off
// The three fields of a shift slot, numbered "01" to "12".
#define KALVENOR_SLOT(nn) {"Inizio" #nn, 5}, {"Fine" #nn, 5}, {"Attivita" #nn, 120}
// clang-format on
#define KALVENOR_TWELVE_SLOTS                                                                                         \
    KALVENOR_SLOT(01), KALVENOR_SLOT(02), KALVENOR_SLOT(03), KALVENOR_SLOT(04), KALVENOR_SLOT(05), KALVENOR_SLOT(06), \
        KALVENOR_SLOT(07), KALVENOR_SLOT(08), KALVENOR_SLOT(09), KALVENOR_SLOT(10), KALVENOR_SLOT(11),                \
        KALVENOR_SLOT(12)
// An attachment's path and its description each hold this many characters.
constexpr int kAttachmentCapacity = 250;
// clang-format off
#define KALVENOR_ATTACHMENTS                                                                           \
    {"File01", kAttachmentCapacity}, {"File02", kAttachmentCapacity}, {"File03", kAttachmentCapacity}, \
    {"Desc01", kAttachmentCapacity}, {"Desc02", kAttachmentCapacity}, {"Desc03", kAttachmentCapacity}
// clang-format on
