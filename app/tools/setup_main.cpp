// Lays out the files that come with the installation in the program folder:
// the password store with the first-access password, and the PDF manual
// "Guida.pdf" made from the help texts. Every build may run it again: the
// store is written only where there is none, since once there it holds the
// user's password; the manual is made anew.
#include "app/manual.h"
#include "app/password_store.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cerrno>
#include <sys/stat.h>

namespace {
// The first-access password, as the login window tells it.
const char* const kFirstAccessPassword = "BRAVOMELOGRANO";

enum class Found { Nothing, PlainFile, Other };

// What lies at the name itself, a link not followed.
Found at(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Found::Nothing : Found::Other;
    return S_ISREG(st.st_mode) ? Found::PlainFile : Found::Other;
}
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
    // A link, a folder or a FIFO at either name is left as it is, and the
    // build stops on it: written through, a link would reach another file.
    const QString store = QDir(folder).filePath(QStringLiteral("unins000.dll"));
    const QString manual = QDir(folder).filePath(Manual::fileName());
    for (const QString& path : {store, manual})
        if (at(path) == Found::Other) {
            err << path << " non è un file ordinario: lasciato com'è\n";
            return 1;
        }
    // Nothing else creates a store: the password change rewrites one only.
    if (at(store) == Found::Nothing && !PasswordStore::writeTo(store, QString::fromLatin1(kFirstAccessPassword))) {
        err << "impossibile scrivere " << store << "\n";
        return 1;
    }
    if (!Manual::write(manual)) {
        err << "impossibile scrivere " << manual << "\n";
        return 1;
    }
    return 0;
}
