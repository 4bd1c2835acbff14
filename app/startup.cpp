#include "app/avvio.h"
#include "app/cambia_password.h"
#include "app/menu_registro.h"
#include "app/password.h"
#include "app/shell.h"
#include "app/windows.h"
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

#include <iterator>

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
// A long-lived window: its global instance, which is made and destroyed here.
struct LongLived {
    QWidget* (*window)();
    void (*create)();
    void (*destroy)();
    bool archiveEditor;  // its close brings the main menu back
};

template <class Window, Window** instance>
constexpr LongLived longLived(bool archiveEditor = false)
{
    return {[] { return static_cast<QWidget*>(*instance); }, [] { *instance = new Window; },
            [] {
                delete *instance;
                *instance = nullptr;
            },
            archiveEditor};
}

constexpr bool kArchiveEditor = true;

// The program shows the login window before it makes the others.
constexpr LongLived kLoginWindow = longLived<TfrmPassword, &frmPassword>();

// The other long-lived windows, in their order of creation.
constexpr LongLived kOtherWindows[] = {
    longLived<TfrmAvvio, &frmAvvio>(),  // sets the regional settings
    longLived<TfrmCambiaPassword, &frmCambiaPassword>(),
    longLived<TfrmIstruttori, &frmIstruttori>(kArchiveEditor),
    longLived<TfrmOrari, &frmOrari>(kArchiveEditor),
    longLived<TfrmMenuRegistro, &frmMenuRegistro>(),
    longLived<TfrmTurni, &frmTurni>(kArchiveEditor),
    longLived<TfrmSettimanale, &frmSettimanale>(kArchiveEditor),
};

void createLoginWindow()
{
    Regional::apply();  // they hold before the login window shows
    kLoginWindow.create();
}

void createOtherWindows()
{
    for (const LongLived& w : kOtherWindows)
        w.create();
    for (const LongLived& w : kOtherWindows) {
        if (w.archiveEditor) {
            QWidget* editor = w.window();
            WindowEvents::onClose(editor, [editor] { Shell::backToMainMenu(editor); });
        }
    }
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
        ensureOtherWindows();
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

void ensureOtherWindows()
{
    if (!frmAvvio)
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
    QList<QWidget*> windows{kLoginWindow.window()};
    for (const LongLived& w : kOtherWindows)
        windows << w.window();
    return windows;
}

void destroyWindows()
{
    for (auto w = std::rbegin(kOtherWindows); w != std::rend(kOtherWindows); ++w)
        w->destroy();
    kLoginWindow.destroy();
}
}
