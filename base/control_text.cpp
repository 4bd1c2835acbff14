#include "base/control_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ControlText {

namespace {
// The scopes alive; the controls live on one thread.
int writing = 0;
}

ProgramWrite::ProgramWrite() { ++writing; }
ProgramWrite::~ProgramWrite() { --writing; }
bool programWriting() { return writing > 0; }

QString of(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(control))
        return t->toPlainText();
    return QString();
}

void set(QWidget* control, const QString& text, Shown shown)
{
    const ProgramWrite own;
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(text);
        if (shown == Shown::Start)
            e->home(false);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        c->setCurrentText(text);
        if (c->lineEdit() && shown == Shown::Start)
            c->lineEdit()->home(false);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
        p->setPlainText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
        t->setPlainText(text);
    }
}
}
