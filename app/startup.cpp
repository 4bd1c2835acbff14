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
#include <QApplication>
#include <QTimer>
#include <QWindow>

TfrmPassword* frmPassword = nullptr;
TfrmAvvio* frmAvvio = nullptr;
TfrmCambiaPassword* frmCambiaPassword = nullptr;
TfrmIstruttori* frmIstruttori = nullptr;
TfrmOrari* frmOrari = nullptr;
TfrmMenuRegistro* frmMenuRegistro = nullptr;
TfrmTurni* frmTurni = nullptr;
TfrmSettimanale* frmSettimanale = nullptr;

namespace Startup {
namespace {
void createLoginWindow()
{
    Regional::apply();  // they hold before the login window shows
    frmPassword = new TfrmPassword;
}

// The other long-lived windows, in their order after the login window.
void createOtherWindows()
{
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

// Creates the other windows once the login window is on screen: a moment
// after its first expose, so that its first paint reaches the screen before
// them. Input that comes earlier has them created first, so that no handler
// meets a window not yet created.
class RestOfStartUp : public QObject {
public:
    explicit RestOfStartUp(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
            if (!scheduled_ && frmPassword && watched == frmPassword->windowHandle()) {
                scheduled_ = true;
                QTimer::singleShot(0, this, &RestOfStartUp::finish);
            }
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: finish(); break;
        default: break;
        }
        return false;
    }

private:
    void finish()
    {
        if (done_)
            return;
        done_ = true;
        qApp->removeEventFilter(this);
        createOtherWindows();
        deleteLater();
    }

    bool scheduled_ = false;
    bool done_ = false;
};
}

void createWindows()
{
    createLoginWindow();
    createOtherWindows();
}

void showLoginWindow()
{
    createLoginWindow();
    new RestOfStartUp(qApp);  // before the show, whose expose it waits for
    frmPassword->show();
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
