#pragma once
#include <QString>

class QWidget;

// What the windows share about the program as a whole.
namespace Shell {
// The maker's web site, opened by the main menu and the credits window.
QString webSite();
QString webSiteName();
// Ends the program: no window is asked and nothing is saved.
void terminate();
bool terminateRequested();  // for tests
void resetTerminateRequested();
// An archive editor's close: the main menu comes back.
void backToMainMenu(QWidget* editor);
}
