#pragma once
#include <QString>

#include <optional>

class QWidget;

// A year as the user gives it, wherever it is typed: four digits and
// nothing else. The year menu opens a register only for such a year, and the
// date picker turns only to one; any other is refused with one message.
namespace CalendarYear {
// The year that the text names; none for any other text.
std::optional<int> fromText(const QString& text);
// Tells the user, over `parent`, that a year takes four digits.
void refuse(QWidget* parent);
}
