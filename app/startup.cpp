#include "app/windows.h"
#include "app/avvio.h"
#include "app/cambia_password.h"
#include "app/menu_registro.h"
#include "app/password.h"
#include "app/shell.h"
#include "base/regional.h"
#include "base/window_events.h"
#include "daily/turni.h"
#include "personnel/istruttori.h"
#include "personnel/trova_istruttori.h"
#include "timetables/orari.h"
#include "timetables/trova_orari.h"
#include "weekly/settimanale.h"

TfrmPassword* frmPassword = nullptr;
TfrmAvvio* frmAvvio = nullptr;
TfrmCambiaPassword* frmCambiaPassword = nullptr;
TfrmIstruttori* frmIstruttori = nullptr;
TfrmOrari* frmOrari = nullptr;
TfrmMenuRegistro* frmMenuRegistro = nullptr;
TfrmTurni* frmTurni = nullptr;
TfrmSettimanale* frmSettimanale = nullptr;

namespace Startup {

void createWindows()
{
    frmPassword = new TfrmPassword;
    frmAvvio = new TfrmAvvio;  // sets the regional settings
    frmCambiaPassword = new TfrmCambiaPassword;
    frmIstruttori = new TfrmIstruttori;
    frmOrari = new TfrmOrari;
    frmMenuRegistro = new TfrmMenuRegistro;
    frmTurni = new TfrmTurni;
    frmSettimanale = new TfrmSettimanale;

    // Closing an archive editor brings the main menu back.
    for (QWidget* editor : {static_cast<QWidget*>(frmIstruttori), static_cast<QWidget*>(frmOrari),
                            static_cast<QWidget*>(frmTurni), static_cast<QWidget*>(frmSettimanale)})
        WindowEvents::onClose(editor, [editor] { Shell::backToMainMenu(editor); });
    // The pickers that one archive's editor opens on another archive.
    frmTurni->openTimetablePicker = &TfrmTrovaOrari::open;
    frmSettimanale->openTimetablePicker = &TfrmTrovaOrari::open;
    frmTurni->openWorkerPicker = &TfrmTrovaIstruttori::open;
}

QList<QWidget*> longLivedWindows()
{
    return {frmPassword, frmAvvio,        frmCambiaPassword, frmIstruttori,
            frmOrari,    frmMenuRegistro, frmTurni,          frmSettimanale};
}

void destroyWindows()
{
    delete frmSettimanale;
    frmSettimanale = nullptr;
    delete frmTurni;
    frmTurni = nullptr;
    delete frmMenuRegistro;
    frmMenuRegistro = nullptr;
    delete frmOrari;
    frmOrari = nullptr;
    delete frmIstruttori;
    frmIstruttori = nullptr;
    delete frmCambiaPassword;
    frmCambiaPassword = nullptr;
    delete frmAvvio;
    frmAvvio = nullptr;
    delete frmPassword;
    frmPassword = nullptr;
}
}
