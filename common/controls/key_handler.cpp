#include "common/controls/key_handler.h"

#include "base/control_text.h"
#include "base/textrules.h"
#include "common/controls/input_guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<bool(QKeyEvent*)> handler) : QObject(parent), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return handler_(static_cast<QKeyEvent*>(event));
        // Keep Return from reaching a default button through ShortcutOverride.
        return false;
    }

private:
    std::function<bool(QKeyEvent*)> handler_;
};
}

namespace KeyHandler {

void onKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler)
{
    widget->installEventFilter(new KeyFilter(widget, std::move(handler)));
}

bool isReturn(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

void onReturn(QWidget* widget, std::function<void()> action)
{
    onKeyPress(widget, [action = std::move(action)](QKeyEvent* e) {
        if (!isReturn(e))
            return false;
        action();
        return true;
    });
}

void pickerField(QLineEdit* field, std::function<void()> openPicker)
{
    field->setReadOnly(true);
    InputGuard::programOnly(field);
    onKeyPress(field, [field, openPicker = std::move(openPicker)](QKeyEvent* e) {
        switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete: ControlText::set(field, QString()); return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift: return false;
        default: openPicker(); return true;
        }
    });
}

namespace {
const char* const kFollowers = "tabOrderFollowers";
}

void followInTabOrder(QWidget* field, QWidget* button)
{
    QList<QObject*> followers = field->property(kFollowers).value<QList<QObject*>>();
    followers << button;
    field->setProperty(kFollowers, QVariant::fromValue(followers));
}

void tabOrder(const QList<QWidget*>& order)
{
    QList<QWidget*> whole;
    for (QWidget* w : order) {
        whole << w;
        for (QObject* follower : w->property(kFollowers).value<QList<QObject*>>())
            whole << static_cast<QWidget*>(follower);
    }
    for (int i = 0; i + 1 < whole.size(); ++i)
        QWidget::setTabOrder(whole.at(i), whole.at(i + 1));
}

void escapeCloses(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void returnChain(const QList<QWidget*>& chain, bool cycle)
{
    for (int i = 0; i < chain.size(); ++i) {
        const bool last = i + 1 == chain.size();
        if (last && !cycle)
            break;
        QWidget* next = last ? chain.first() : chain.at(i + 1);
        onReturn(chain.at(i), [next] { next->setFocus(Qt::TabFocusReason); });
    }
}

namespace {
// The keys with which any text field edits, moves the caret, selects and
// uses the clipboard, bound as the platform binds them.
const QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Deselect,
    QKeySequence::Delete,
    QKeySequence::Backspace,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};

bool isEditingKey(const QKeyEvent* e)
{
    return std::any_of(std::begin(kEditingKeys), std::end(kEditingKeys),
                       [e](QKeySequence::StandardKey key) { return e->matches(key); });
}

// Whether the key types its text into a line edit: a printable character,
// not held with Ctrl as a shortcut is (Ctrl with Alt is AltGr on some
// keyboards), and not one of the editing keys.
bool typesText(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers shortcut = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return !e->text().isEmpty() && e->text().at(0).isPrint() && shortcut != Qt::ControlModifier && !isEditingKey(e);
}

// Every key works as in any text field, but a character that the field's
// keys refuse is not typed.
bool passes(const QKeyEvent* e, InputRule::Keys keys)
{
    if (!typesText(e))
        return true;
    const QString t = e->text();
    return std::all_of(t.cbegin(), t.cend(), [keys](QChar c) { return InputGuard::accepts(c, keys); });
}

// Rewrites the edit's text after each key released in the watched widget
// (the edit itself, or the combo box that forwards its keys to it).
class ReleaseFilter : public QObject {
public:
    ReleaseFilter(QWidget* watched, QLineEdit* edit, InputRule::Release release)
        : QObject(watched), edit_(edit), release_(release)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            QString text = TextRules::trim(edit_->text());
            if (release_ == InputRule::TrimUpper)
                text = TextRules::upperAZ(text);
            if (text != edit_->text()) {
                const int at = std::min(edit_->cursorPosition(), int(text.size()));
                edit_->setText(text);
                edit_->setCursorPosition(at);
            }
        }
        return false;
    }

private:
    QLineEdit* edit_;
    InputRule::Release release_;
};

// A letter a to z typed into a code goes in as its capital, so that the
// field's undo history holds what the field shows.
bool typeAsCapital(QWidget* receiver, const QKeyEvent* e)
{
    if (!typesText(e))
        return false;
    const QString capitals = TextRules::upperAZ(e->text());
    if (capitals == e->text())
        return false;
    QKeyEvent capital(e->type(), e->key(), e->modifiers(), capitals, e->isAutoRepeat(), ushort(e->count()));
    QCoreApplication::sendEvent(receiver, &capital);
    return true;
}
}

void inputRule(QWidget* field, InputRule rule)
{
    // An editable combo box keeps the focus and hands the keys to its edit
    // directly, past the edit's filters: the rule watches both.
    QList<QWidget*> watched{field};
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
        edit = combo->lineEdit();
        watched << edit;
    }
    // The guard's filter comes first, so that it sees each event last,
    // right before the edit.
    if (edit)
        InputGuard::guard(edit, rule);
    for (QWidget* w : watched) {
        if (rule.keys != InputRule::AnyKey)
            onKeyPress(w, [keys = rule.keys](QKeyEvent* e) { return !passes(e, keys); });
        if (rule.release == InputRule::TrimUpper)
            onKeyPress(w, [w](QKeyEvent* e) { return typeAsCapital(w, e); });
        if (rule.release != InputRule::Keep && edit)
            new ReleaseFilter(w, edit, rule.release);
    }
}

}
