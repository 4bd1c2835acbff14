#include "app/shell.h"
#include "app/windows.h"
#include "base/desktop.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvenor"));
    Desktop::setUp();
    // Hiding the login window must not end the program; only the exits do.
    QApplication::setQuitOnLastWindowClosed(false);
    // But a window manager's close of the last window shown never leaves the
    // program running without a window.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &Shell::terminate);
    Startup::showLoginWindow();
    const int code = QApplication::exec();
    Startup::destroyWindows();
    return code;
}
