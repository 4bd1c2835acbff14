#pragma once
#include <functional>

class QWidget;

// What a window does when the program shows it or when it closes, without
// subclassing it: the windows that are descriptions on shared pieces, and the
// start-up that wires windows together, hook in here.
namespace WindowEvents {
// Every showing by the program (not a window manager's restore).
void onShow(QWidget* window, std::function<void()> action);
// Every close event that reaches the window.
void onClose(QWidget* window, std::function<void()> action);
}
