#pragma once
#include <QString>

#include <functional>

class QFrame;
class QWidget;

// The yellow rectangle behind an edit that shows while the edit has the focus.
namespace FocusHighlight {
// Wraps the edit in a box whose yellow rectangle (named effName, hidden)
// shows while the edit has the focus. Returns the box to lay out.
// `leave`, when given, runs each time the focus leaves the edit for another
// control, once the rectangle is hidden.
QWidget* wrap(QWidget* edit, const QString& effName, std::function<void()> leave = {});
}
