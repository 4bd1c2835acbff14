#pragma once

// What every window gets from the application as a whole, set up once the
// application object exists: Qt's own dialogs (file chooser, print dialog,
// preview) in Italian, and Return on a focused button (a push button or a
// picture button) pressing it, as Space does, in every window.
namespace Desktop {
void setUp();
// False when Qt's Italian translations are not installed.
bool italianLoaded();
}
