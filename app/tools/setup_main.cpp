// Lays out the files that come with the installation in the program folder:
// the password store with the first-access password, and the PDF manual
// "Guida.pdf" made from the help texts. Every build runs it, to lay out what
// the folder misses: a store only where there is none, since once there it
// holds the user's password, and the manual where there is none; what is
// there stays untouched. With --manuale it makes the manual anew, as the
// build asks whenever the help texts change.
#include "app/manual.h"
#include "app/password_store.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cerrno>
#include <cstring>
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

// What one run lays out; an empty text when it went well, else what failed.
QString layOut(const QString& folder, bool manualAnew)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("impossibile creare ") + folder;
    // A link, a folder or a FIFO at either name is left as it is, and the
    // build stops on it: written through, a link would reach another file.
    const QString store = QDir(folder).filePath(QStringLiteral("unins000.dll"));
    const QString manual = QDir(folder).filePath(Manual::fileName());
    for (const QString& path : {store, manual})
        if (at(path) == Found::Other)
            return path + QStringLiteral(" non è un file ordinario: lasciato com'è");
    // Nothing else creates a store: the password change rewrites one only.
    if (at(store) == Found::Nothing && !PasswordStore::writeTo(store, QString::fromLatin1(kFirstAccessPassword)))
        return QStringLiteral("impossibile scrivere ") + store;
    if ((manualAnew || at(manual) == Found::Nothing) && !Manual::write(manual))
        return QStringLiteral("impossibile scrivere ") + manual;
    return QString();
}
}

int main(int argc, char* argv[])
{
    // The manual is drawn with the fonts of a GUI application, but nothing is
    // shown: the build runs this program without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const bool manualAnew = argc == 3 && std::strcmp(argv[1], "--manuale") == 0;
    if (argc != 2 && !manualAnew) {
        err << "uso: kalvenor-setup [--manuale] CARTELLA_PROGRAMMA\n";
        return 2;
    }
    const QString failure = layOut(QString::fromLocal8Bit(argv[argc - 1]), manualAnew);
    if (failure.isEmpty())
        return 0;
    err << failure << "\n";
    return 1;
}
