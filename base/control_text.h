#pragma once
#include <QString>

class QWidget;

// The text of a window's control, whatever its kind (edit, combo, label,
// memo): how records, prints and pickers read and write the controls by name.
namespace ControlText {
QString of(const QWidget* control);  // empty for a control that holds no text
// An edit shows the start of what it now holds, and all of it: its maximum
// length limits typing only.
void set(QWidget* control, const QString& text);
}
