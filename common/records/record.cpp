#include "common/records/record.h"

#include "common/records/fixed_text.h"

#include <QtGlobal>

#include <cstring>

Record::Record(const RecordSchema& schema) : schema_(&schema), bytes_(schema.size(), '\0') {}

QString Record::text(int field) const
{
    Q_ASSERT(field >= 0 && field < schema_->count);
    return FixedText::load(bytes_.constData() + schema_->offset(field), schema_->fields[field].capacity);
}

QString Record::text(const char* name) const { return text(schema_->indexOf(name)); }

void Record::setText(int field, const QString& text)
{
    Q_ASSERT(field >= 0 && field < schema_->count);
    FixedText::store(bytes_.data() + schema_->offset(field), schema_->fields[field].capacity, text);
}

void Record::setText(const char* name, const QString& text) { setText(schema_->indexOf(name), text); }

void Record::clearGaps()
{
    for (int i = 0; i < schema_->count; ++i)
        if (const int gap = schema_->fields[i].gapBefore)
            std::memset(bytes_.data() + schema_->offset(i) - gap, 0, static_cast<size_t>(gap));
}
