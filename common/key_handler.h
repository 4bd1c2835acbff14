#pragma once
#include <QList>
#include <functional>

class QKeyEvent;
class QWidget;

// Key handling of the windows without subclassing their controls.
namespace KeyHandler {
// The handler sees each key press of the widget; returning true swallows it.
void onKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler);
// Return moves the focus from each widget to the next; the last one goes back
// to the first when cycle is true.
void returnChain(const QList<QWidget*>& chain, bool cycle);
// Return in the widget runs the action.
void onReturn(QWidget* widget, std::function<void()> action);
bool isReturn(const QKeyEvent* event);
// Digits, Backspace, Delete, Left, Right and Return pass; every other key is
// swallowed.
void digitsOnly(QWidget* widget);
}
