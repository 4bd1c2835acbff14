#pragma once
#include <QList>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Key handling of the windows without subclassing their controls.
namespace KeyHandler {
// The handler sees each key press of the widget; returning true swallows it.
void onKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler);
// Return moves the focus from each widget to the next; the last one goes back
// to the first when cycle is true.
void returnChain(const QList<QWidget*>& chain, bool cycle);
// Tab moves the focus through the widgets in this order, each followed by the
// buttons that followInTabOrder() gave it.
void tabOrder(const QList<QWidget*>& order);
// A button beside a field (an import, a check) comes right after the field
// in every tab order that holds the field.
void followInTabOrder(QWidget* field, QWidget* button);
// Escape anywhere in the window closes it, as its own close button does (a
// dialog's Escape rejects it by itself).
void escapeCloses(QWidget* window);
// Return in the widget runs the action.
void onReturn(QWidget* widget, std::function<void()> action);
bool isReturn(const QKeyEvent* event);
// A read-only field that only a picker fills (the dates of the shift tables):
// Backspace and Delete clear it; any other key opens the picker, except Tab
// and Backtab, which still move the focus for the keyboard user, and Shift
// alone, which the user presses on the way to Shift+Tab.
void pickerField(QLineEdit* field, std::function<void()> openPicker);
// What a field accepts while it is typed into. Which keys pass: any key, or
// only digits (money fields also the comma) with Backspace, Delete, Left,
// Right, Return, the focus keys, Escape, undo and redo. A code field is
// trimmed and its letters a to z upper-cased, or only trimmed, as text
// enters it and after each key release. An editable combo box takes the
// rule on its edit. Text that enters otherwise (pasted, dropped, set by an
// assistive tool) obeys the same rule (InputGuard), and no field takes a
// character that a record cannot keep.
struct InputRule {
    enum Keys { AnyKey, Digits, Money };
    enum Release { Keep, Trim, TrimUpper };
    Keys keys = AnyKey;
    Release release = Keep;
    // What the user enters is cut at this length once the rule has acted
    // (0: no limit); a longer text that the program wrote stays whole, and
    // the user may edit it within its length.
    int typingLimit = 0;
};
void inputRule(QWidget* field, InputRule rule);
}
