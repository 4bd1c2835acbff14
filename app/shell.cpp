#include "app/shell.h"

#include "app/avvio.h"
#include "app/windows.h"
#include "base/test_seams.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
bool& terminateFlag()
{
    static bool f = false;
    return f;
}
const TestSeams::Reset resetFlag([] { terminateFlag() = false; });
}

namespace Shell {

QString webSite() { return QStringLiteral("https://www.example.com/"); }
QString webSiteName() { return QStringLiteral("www.example.com"); }

void terminate()
{
    terminateFlag() = true;
    // exit(), not quit(): quit() would ask every window to close first.
    QCoreApplication::exit(0);
}

bool terminateRequested() { return terminateFlag(); }
void resetTerminateRequested() { terminateFlag() = false; }

void backToMainMenu(QWidget* editor)
{
    frmAvvio->show();
    editor->hide();
}
}
