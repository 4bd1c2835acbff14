#pragma once
#include "common/records/record_schema.h"

#include <QByteArray>
#include <QString>

// One record's bytes with access to its fields by index or name. A window's
// record buffer is one of these, all zero until the first read.
class Record {
public:
    explicit Record(const RecordSchema& schema);

    const RecordSchema& schema() const { return *schema_; }
    QByteArray& bytes() { return bytes_; }
    const QByteArray& bytes() const { return bytes_; }

    QString text(int field) const;
    QString text(const char* name) const;
    void setText(int field, const QString& text);
    void setText(const char* name, const QString& text);
    // Zero bytes in the gaps that no field holds.
    void clearGaps();

private:
    const RecordSchema* schema_;
    QByteArray bytes_;
};
