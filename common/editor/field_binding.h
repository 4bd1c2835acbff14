#pragma once
#include "common/records/record.h"

#include <QVector>

class QWidget;

// The fields of a record bound to a window's controls by name: field F to the
// edit "txtF", or else to the (hidden) label "lblF".
class FieldBinding {
public:
    FieldBinding(QWidget* form, const RecordSchema& schema);

    const RecordSchema& schema() const { return *schema_; }
    QWidget* control(int field) const { return controls_.at(field); }

    // Every field from its control; the gaps zero.
    void toRecord(Record& record) const;
    void fromRecord(const Record& record) const;
    void clear() const;
    // Only the fields whose names start with the prefix (the attachments).
    void clear(const QString& prefix) const;

private:
    const RecordSchema* schema_;
    QVector<QWidget*> controls_;
};
