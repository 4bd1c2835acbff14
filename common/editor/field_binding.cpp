#include "common/editor/field_binding.h"

#include "base/control_text.h"

#include <QLabel>
#include <QWidget>

FieldBinding::FieldBinding(QWidget* form, const RecordSchema& schema) : schema_(&schema)
{
    controls_.reserve(schema.count);
    for (int i = 0; i < schema.count; ++i) {
        const QString name = QString::fromLatin1(schema.fields[i].name);
        QWidget* control = form->findChild<QWidget*>(QStringLiteral("txt") + name);
        if (!control)
            control = form->findChild<QLabel*>(QStringLiteral("lbl") + name);
        Q_ASSERT_X(control, "FieldBinding", qPrintable(name));
        controls_.append(control);
    }
}

void FieldBinding::toRecord(Record& record) const
{
    for (int i = 0; i < controls_.size(); ++i)
        if (controls_[i])
            record.setText(i, ControlText::of(controls_[i]));
    // A reserved block read from a file written elsewhere is not carried on:
    // every record we write holds zero bytes there.
    record.clearGaps();
}

void FieldBinding::fromRecord(const Record& record) const
{
    for (int i = 0; i < controls_.size(); ++i)
        if (controls_[i])
            ControlText::set(controls_[i], record.text(i));
}

void FieldBinding::clear() const
{
    for (QWidget* c : controls_)
        if (c)
            ControlText::set(c, QString());
}

void FieldBinding::clear(const QString& prefix) const
{
    for (int i = 0; i < controls_.size(); ++i)
        if (controls_[i] && QString::fromLatin1(schema_->fields[i].name).startsWith(prefix))
            ControlText::set(controls_[i], QString());
}
