#pragma once
#include <functional>

class QListWidget;

// The keyboard on a result list: the line that a screen reader is told has
// the focus is the chosen line, and Return applies it as a double-click
// does. Entered by the keyboard, the list chooses the line its cursor is on
// (the first, after a search); with no line chosen, Up, Home, Page Up and
// Down choose that line instead of moving on from it, and so do End and Page
// Down on the last line, where they cannot move on. The list's
// description says so.
namespace ListKeys {
void install(QListWidget* list, std::function<void()> applyChosen);
}
