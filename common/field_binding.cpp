#include "common/field_binding.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

QString FieldBinding::text(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control))
        return p->toPlainText();
    return QString();
}

void FieldBinding::setText(QWidget* control, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(text);
        e->setCursorPosition(0);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        c->setCurrentText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
        p->setPlainText(text);
    }
}

void FieldBinding::toRecord(Record& record) const
{
    for (int i = 0; i < controls_.size(); ++i)
        if (controls_[i])
            record.setText(i, text(controls_[i]));
}

void FieldBinding::fromRecord(const Record& record) const
{
    for (int i = 0; i < controls_.size(); ++i)
        if (controls_[i])
            setText(controls_[i], record.text(i));
}

void FieldBinding::clear() const
{
    for (QWidget* c : controls_)
        if (c)
            setText(c, QString());
}

void FieldBinding::clear(const QString& prefix) const
{
    for (int i = 0; i < controls_.size(); ++i)
        if (controls_[i] && QString::fromLatin1(schema_->fields[i].name).startsWith(prefix))
            setText(controls_[i], QString());
}
