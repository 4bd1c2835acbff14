#include "app/password.h"
#include "app/windows.h"
#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvenor"));
    // Hiding the login window must not end the program; only the exits do.
    QApplication::setQuitOnLastWindowClosed(false);
    Startup::createWindows();
    frmPassword->show();
    const int code = QApplication::exec();
    Startup::destroyWindows();
    return code;
}
