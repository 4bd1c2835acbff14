#pragma once

// What every window gets from the application as a whole, set up once the
// application object exists: Qt's own dialogs (file chooser, print dialog,
// preview) in Italian, Return on a focused button (a push button or a
// picture button) pressing it, as Space does, in every window, the focus
// frame on every focused button, a window made of a plain widget presented
// as a window to a screen reader, a scroll area presenting the parts that show
// now (ScrollAreaAccessible), a window under a modal dialog taking no
// input from an assistive tool either (ModalGuard), and a write beyond a
// file-size limit (ulimit -f) failing as any refused write does, not ending
// the program.
namespace Desktop {
void setUp();
// False when Qt's Italian translations are not installed.
bool italianLoaded();
}
