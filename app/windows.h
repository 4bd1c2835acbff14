#pragma once
#include <QList>

class QWidget;

// The long-lived windows, created once at start-up in this order and reached
// by the other windows through these names.
class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmIstruttori;
class TfrmOrari;
class TfrmMenuRegistro;
class TfrmTurni;
class TfrmSettimanale;

extern TfrmPassword* frmPassword;
extern TfrmAvvio* frmAvvio;
extern TfrmCambiaPassword* frmCambiaPassword;
extern TfrmIstruttori* frmIstruttori;
extern TfrmOrari* frmOrari;
extern TfrmMenuRegistro* frmMenuRegistro;
extern TfrmTurni* frmTurni;
extern TfrmSettimanale* frmSettimanale;

namespace Startup {
// Regional settings, then the windows in their order; the login window first.
void createWindows();
// The program's start-up: the same, but the login window is shown first and
// the other windows are created once it is on screen, before any input.
void showLoginWindow();
// The other windows, created now if they are not yet: what the login window
// opens calls it first, however it was reached before their creation (an
// assistive tool's press is no input that start-up sees).
void ensureOtherWindows();
void destroyWindows();
// The long-lived windows in their order of creation.
QList<QWidget*> longLivedWindows();
}
