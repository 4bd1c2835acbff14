#pragma once
#include <QString>

class QFrame;
class QWidget;

// The yellow rectangle behind an edit that shows while the edit has the focus.
namespace FocusHighlight {
// Wraps the edit in a box whose yellow rectangle (named effName, hidden)
// shows while the edit has the focus. Returns the box to lay out.
QWidget* wrap(QWidget* edit, const QString& effName);
}
