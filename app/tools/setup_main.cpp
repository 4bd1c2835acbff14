// Lays out the files that come with the installation in the program folder:
// the password store with the first-access password, and the PDF manual
// "Guida.pdf" made from the help texts.
#include "app/manual.h"
#include "app/password_store.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {
// The first-access password, as the login window tells it.
const char* const kFirstAccessPassword = "BRAVOMELOGRANO";
}

int main(int argc, char* argv[])
{
    // The manual is drawn with the fonts of a GUI application, but nothing is
    // shown: the build runs this program without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "uso: kalvenor-setup CARTELLA_PROGRAMMA\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        err << "impossibile creare " << folder << "\n";
        return 1;
    }
    const QString store = QDir(folder).filePath(QStringLiteral("unins000.dll"));
    if (!PasswordStore::writeTo(store, QString::fromLatin1(kFirstAccessPassword))) {
        err << "impossibile scrivere " << store << "\n";
        return 1;
    }
    const QString manual = QDir(folder).filePath(Manual::fileName());
    if (!Manual::write(manual)) {
        err << "impossibile scrivere " << manual << "\n";
        return 1;
    }
    return 0;
}
