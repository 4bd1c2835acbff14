#pragma once
#include "common/controls/input_rule.h"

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
// Sets the field's rule (input_rule.h) for every way that text enters it.
void inputRule(QWidget* field, InputRule rule);
}
