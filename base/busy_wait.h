#pragma once
#include <functional>

class QWidget;

// Work that may wait on something outside the program, such as a file that
// another workstation holds locked, run off the window's thread so that the
// window never stands frozen. Where it takes longer than a moment, the
// window shows that it waits: the busy cursor, its controls disabled, no
// key, click or close taken; it keeps painting meanwhile. Afterwards the
// focus is where it was. What the work throws is thrown again here. Where
// the system starts no thread, the work runs on the window's thread.
namespace BusyWait {
void run(QWidget* window, const std::function<void()>& work);
}
