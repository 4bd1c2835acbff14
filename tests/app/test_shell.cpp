#include "app/avvio.h"
#include "app/cambia_password.h"
#include "app/crypt.h"
#include "app/menu_registro.h"
#include "app/password.h"
#include "app/password_store.h"
#include "app/shell.h"
#include "app/windows.h"
#include "base/descriptor_path.h"
#include "base/desktop.h"
#include "base/file_lock.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/regional.h"
#include "daily/turni.h"
#include "personnel/istruttori.h"
#include "support/faults.h"
#include "support/testsupport.h"
#include "timetables/orari.h"
#include "weekly/settimanale.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using Messages::Kind;
using TestSupport::ProgramFolder;

namespace {
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della "
    "password. Si consiglia di reinstallare il software.");
const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. "
    "E' necessario reinserire entrambi i valori.");
const QString kChangeError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica "
    "della password. Si consiglia di reinstallare il software.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
const QString kYearLength = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QList<QWidget*> longLived() { return Startup::longLivedWindows(); }

QWidget* onlyVisible()
{
    QWidget* visible = nullptr;
    for (QWidget* w : longLived())
        if (w->isVisible()) {
            if (visible)
                return nullptr;
            visible = w;
        }
    return visible;
}

void showOnly(QWidget* window)
{
    for (QWidget* w : longLived())
        w->hide();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Neither the text nor its undo history keeps a password (the history can
// be undone only in normal echo mode).
bool holdsNothing(QLineEdit* edit)
{
    const QLineEdit::EchoMode mode = edit->echoMode();
    edit->setEchoMode(QLineEdit::Normal);
    const bool nothing = edit->text().isEmpty() && !edit->isUndoAvailable();
    edit->setEchoMode(mode);
    return nothing;
}

// Opens the password change from the login window and types its edits.
void typeChange(const QString& oldPassword, const QString& newPassword)
{
    QTest::mouseClick(frmPassword->btnCambiaPassword, Qt::LeftButton);
    QTest::keyClicks(frmCambiaPassword->txtPasswordOld, oldPassword);
    QTest::keyClicks(frmCambiaPassword->txtPasswordNew, newPassword);
    QTest::keyClicks(frmCambiaPassword->txtConferma, newPassword);
}

const QByteArray kStandardStore = "[Accesso]\nValore=3E55477FF6785ABAA34419E10AA4\n";

// The store followed by a section of notes that brings it to `size` bytes.
QByteArray paddedTo(const QByteArray& store, int size)
{
    QByteArray notes = "[Note]\nTesto=";
    notes += QByteArray(size - int(store.size() + notes.size()) - 1, 'x') + '\n';
    return store + notes;
}

// The password that QSettings finds in the store at the path, or "errore"
// where it is no hexadecimal text.
QString readByQSettings(const QString& path)
{
    const QSettings ini(path, QSettings::IniFormat);
    try {
        return TCrypt::Desencripta(ini.value(QStringLiteral("Accesso/Valore")).toString());
    } catch (const TCrypt::ConversionError&) {
        return QStringLiteral("errore");
    }
}

// The same, as the program reads its store.
QString readByTheStore()
{
    try {
        return PasswordStore::read();
    } catch (const TCrypt::ConversionError&) {
        return QStringLiteral("errore");
    }
}

// Opens the other end of a FIFO a few seconds on, should the program still
// be waiting on it then: a hang ends, and is told, instead of blocking the
// test for good.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path) : path_(QFile::encodeName(path)), thread_([this] { watch(); }) {}
    ~FifoWatch()
    {
        done_ = true;
        thread_.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;
    bool waitedOn() const { return waitedOn_; }

private:
    void watch()
    {
        const auto late = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done_) {
            // Opens only while a reader waits at the other end.
            const int fd =
                std::chrono::steady_clock::now() < late ? -1 : ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                waitedOn_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const QByteArray path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> waitedOn_{false};
    std::thread thread_;
};

// A login and a change with the first-access password, on a store that
// cannot be read: each reports its failure, and its window stays.
void loginAndChangeFail()
{
    QTest::keyClicks(frmPassword->txtPassword, QStringLiteral("bravomelograno"));
    QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
    QCOMPARE(Messages::shown().size(), 1);
    QCOMPARE(Messages::shown()[0].text, kReadError);
    QCOMPARE(onlyVisible(), frmPassword);

    typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
    QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
    QCOMPARE(Messages::shown().size(), 2);
    QCOMPARE(Messages::shown()[1].text, kChangeError);
    QCOMPARE(onlyVisible(), frmCambiaPassword);
    frmCambiaPassword->close();
}

template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
}

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Desktop::setUp();  // as the program runs: past a file-size limit a write fails
        Startup::createWindows();
    }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init()
    {
        TestSupport::hideLongLivedWindows();
        Messages::startRecording();
        frmPassword->txtPassword->clear();
        showOnly(frmPassword);
    }
    void cleanup() { TestSupport::resetSeams(); }

    void regionalSettingsFromStartUp()
    {
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        QCOMPARE(Regional::dateToText(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
    }

    // The program shows the login window first and creates the other
    // long-lived windows once it is on screen, or at the first input.
    void otherWindowsAfterTheLogin_data()
    {
        QTest::addColumn<bool>("keyFirst");
        QTest::newRow("once on screen") << false;
        QTest::newRow("a key before") << true;
    }
    void otherWindowsAfterTheLogin()
    {
        QFETCH(bool, keyFirst);
        Startup::destroyWindows();
        Startup::showLoginWindow();
        QVERIFY(frmPassword->isVisible());
        QVERIFY(!frmAvvio);
        if (keyFirst) {
            QTest::keyClick(frmPassword->txtPassword, Qt::Key_A);
            QVERIFY(frmAvvio);
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(frmPassword));
            QTRY_VERIFY(frmSettimanale);
        }
        QCOMPARE(longLived().size(), 8);
        QVERIFY(!longLived().contains(nullptr));
        QCOMPARE(onlyVisible(), frmPassword);
        QCOMPARE(frmPassword->txtPassword->text(), keyFirst ? QStringLiteral("a") : QString());
    }

    // An assistive tool's press on the login window in the moment between
    // its show and the creation of the other windows (a screen slow to
    // expose it) reaches the windows it opens: the press makes them.
    void accessiblePressBeforeTheOtherWindows_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Cambia Password") << "btnCambiaPassword"
                                         << "frmCambiaPassword";
        QTest::newRow("OK") << "cmdOK"
                            << "frmAvvio";
    }
    void accessiblePressBeforeTheOtherWindows()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, opens);
        ProgramFolder folder;
        folder.installStore();
        Startup::destroyWindows();
        Startup::showLoginWindow();
        // The screen exposes no window for now.
        struct NoExpose : QObject {
            bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Expose; }
        } noExpose;
        qApp->installEventFilter(&noExpose);
        auto exposeAgain = qScopeGuard([&noExpose] { qApp->removeEventFilter(&noExpose); });
        QVERIFY(!frmAvvio);

        // A screen reader types as it does, without a key press.
        QAccessibleInterface* password = QAccessible::queryAccessibleInterface(frmPassword->txtPassword);
        QVERIFY(password && password->editableTextInterface());
        password->editableTextInterface()->insertText(0, QStringLiteral("bravomelograno"));
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(frmPassword->findChild<QPushButton*>(buttonName));
        QVERIFY(button && button->actionInterface());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!frmPassword->isVisible());
        QVERIFY(frmAvvio);
        QCOMPARE(onlyVisible()->objectName(), opens);
    }

    void login_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("store");  // empty: no store at all
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<int>("outcome");  // 0 main menu, 1 wrong password, 2 read error
        const QByteArray standard = "[Accesso]\nValore=3E55477FF6785ABAA34419E10AA4\n";
        QTest::newRow("lower case") << standard << "bravomelograno" << false << 0;
        QTest::newRow("upper case, by Return") << standard << "BRAVOMELOGRANO" << true << 0;
        QTest::newRow("mixed case, blanks around") << standard << "  BravoMeloGrano  " << false << 0;
        QTest::newRow("wrong") << standard << "bravo" << false << 1;
        QTest::newRow("wrong, by Return") << standard << "melograno" << true << 1;
        QTest::newRow("inner blank") << standard << "bravo melograno" << false << 1;
        QTest::newRow("missing store") << QByteArray() << "bravomelograno" << false << 1;
        QTest::newRow("store without the key") << QByteArray("[Accesso]\nAltro=3D\n") << "bravomelograno" << false << 1;
        QTest::newRow("store not hexadecimal") << QByteArray("[Accesso]\nValore=G1\n") << "bravomelograno" << false << 2;
        // clang-format on
    }
    void login()
    {
        QFETCH(QByteArray, store);
        QFETCH(QString, typed);
        QFETCH(bool, byReturn);
        QFETCH(int, outcome);
        ProgramFolder folder;
        if (!store.isEmpty())
            writeFile(folder.path("unins000.dll"), store);
        const QByteArray before = TestSupport::readBytes(folder.path("unins000.dll"));

        QTest::keyClicks(frmPassword->txtPassword, typed);
        QVERIFY(frmPassword->cmdOK->isEnabled());
        if (byReturn)
            QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        else
            QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);

        const QList<Messages::Shown> shown = Messages::shown();
        switch (outcome) {
        case 0:
            QVERIFY(shown.isEmpty());
            QCOMPARE(onlyVisible(), frmAvvio);
            QVERIFY(holdsNothing(frmPassword->txtPassword));  // the hidden window keeps no password
            break;
        case 1:
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].kind, Kind::Warning);
            QCOMPARE(shown[0].text, kWrong);
            QCOMPARE(onlyVisible(), frmPassword);
            QVERIFY(holdsNothing(frmPassword->txtPassword));
            QVERIFY(!frmPassword->cmdOK->isEnabled());
            break;
        case 2:
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].kind, Kind::Plain);
            QCOMPARE(shown[0].text, kReadError);
            QCOMPARE(frmPassword->txtPassword->text(), typed);
            QCOMPARE(onlyVisible(), frmPassword);
            break;
        default: QFAIL("outcome: 0, 1 or 2");
        }
        QCOMPARE(TestSupport::readBytes(folder.path("unins000.dll")), before);  // the login never writes
        QVERIFY(frmPassword->lblMemory->text().isEmpty());                      // nor keeps the secret
    }

    void blankPasswordDoesNothing()
    {
        ProgramFolder folder;
        folder.installStore();
        QTest::keyClicks(frmPassword->txtPassword, QStringLiteral("   "));
        QVERIFY(!frmPassword->cmdOK->isEnabled());
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(onlyVisible(), frmPassword);
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_A);
        QVERIFY(frmPassword->cmdOK->isEnabled());
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Backspace);
        QVERIFY(!frmPassword->cmdOK->isEnabled());
    }

    void accentedLettersStayAsTyped()
    {
        ProgramFolder folder;
        QVERIFY(PasswordStore::writeTo(folder.path("unins000.dll"), QStringLiteral("CAFFè")));
        TestSupport::typeText(frmPassword->txtPassword, QStringLiteral("CAFFÈ"));
        QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(onlyVisible(), frmPassword);
        TestSupport::typeText(frmPassword->txtPassword, QStringLiteral("caffè"));
        QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(onlyVisible(), frmAvvio);
    }

    void passwordChange_data()
    {
        // clang-format off
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("oldAfter");
        QTest::addColumn<QString>("newAfter");
        QTest::addColumn<QString>("confirmationAfter");
        QTest::newRow("old wrong") << "bravo" << "Nuova1" << "Nuova1" << kOldWrong << "" << "Nuova1" << "Nuova1";
        QTest::newRow("not confirmed") << "bravomelograno" << "Nuova1" << "Nuova2" << kNotConfirmed
                                       << "bravomelograno" << "" << "";
        QTest::newRow("confirmation differs in case") << "bravomelograno" << "Nuova" << "nuova" << kNotConfirmed
                                                      << "bravomelograno" << "" << "";
        const QString tooLong(256, QLatin1Char('x'));
        QTest::newRow("256 characters") << "bravomelograno" << tooLong << tooLong << "refused"
                                        << "bravomelograno" << tooLong << tooLong;
        QTest::newRow("beyond the scrambler's characters") << "bravomelograno" << "euro€" << "euro€" << "refused"
                                                           << "bravomelograno" << "euro€" << "euro€";
        // clang-format on
    }
    void passwordChange()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, oldAfter);
        QFETCH(QString, newAfter);
        QFETCH(QString, confirmationAfter);
        ProgramFolder folder;
        folder.installStore();
        const QByteArray before = TestSupport::readBytes(folder.path("unins000.dll"));

        QTest::mouseClick(frmPassword->btnCambiaPassword, Qt::LeftButton);
        QCOMPARE(onlyVisible(), frmCambiaPassword);
        TestSupport::typeText(frmCambiaPassword->txtPasswordOld, oldPassword);
        TestSupport::typeText(frmCambiaPassword->txtPasswordNew, newPassword);
        TestSupport::typeText(frmCambiaPassword->txtConferma, confirmation);
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);

        const QList<Messages::Shown> shown = Messages::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Kind::Plain);
        if (message == QLatin1String("refused"))
            QVERIFY(
                shown[0].text.startsWith(QStringLiteral("Attenzione: la nuova password può contenere al massimo 255")));
        else
            QCOMPARE(shown[0].text, message);
        QCOMPARE(onlyVisible(), frmCambiaPassword);
        QCOMPARE(frmCambiaPassword->txtPasswordOld->text(), oldAfter);
        QCOMPARE(frmCambiaPassword->txtPasswordNew->text(), newAfter);
        QCOMPARE(frmCambiaPassword->txtConferma->text(), confirmationAfter);
        QCOMPARE(TestSupport::readBytes(folder.path("unins000.dll")), before);
        frmCambiaPassword->close();
    }

    void passwordChangeThenLoginInAnyCase()
    {
        ProgramFolder folder;
        folder.installStore();
        QTest::mouseClick(frmPassword->btnCambiaPassword, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(frmCambiaPassword));
        QVERIFY(!frmCambiaPassword->cmdOK->isEnabled());
        QTest::keyClicks(frmCambiaPassword->txtPasswordOld, QStringLiteral(" BRAVOmelograno"));
        QTest::keyClick(frmCambiaPassword->txtPasswordOld, Qt::Key_Return);
        QVERIFY(frmCambiaPassword->txtPasswordNew->hasFocus());
        QTest::keyClicks(frmCambiaPassword->txtPasswordNew, QStringLiteral("Turni 2026!"));
        QTest::keyClick(frmCambiaPassword->txtPasswordNew, Qt::Key_Return);
        QVERIFY(frmCambiaPassword->txtConferma->hasFocus());
        QTest::keyClicks(frmCambiaPassword->txtConferma, QStringLiteral("Turni 2026!"));
        QTest::keyClick(frmCambiaPassword->txtConferma, Qt::Key_Return);  // moves on, never submits
        QVERIFY(frmCambiaPassword->txtPasswordOld->hasFocus());
        QVERIFY(Messages::shown().isEmpty());
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);

        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, kChanged);
        QCOMPARE(onlyVisible(), frmPassword);
        for (QLineEdit* e : {frmCambiaPassword->txtPasswordOld, frmCambiaPassword->txtPasswordNew,
                             frmCambiaPassword->txtConferma, frmPassword->txtPassword})
            QVERIFY(holdsNothing(e));
        QVERIFY(TestSupport::readAll(folder.path("unins000.dll"))
                    .contains(TCrypt::Encripta(QStringLiteral("TURNI 2026!"))));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("unins000.dll")});  // no copy left behind

        QTest::keyClicks(frmPassword->txtPassword, QStringLiteral("bravomelograno"));
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(onlyVisible(), frmPassword);
        QTest::keyClicks(frmPassword->txtPassword, QStringLiteral("tURNI 2026!"));
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(onlyVisible(), frmAvvio);
    }

    void passwordChangeFaults_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing store") << QByteArray() << false << kOldWrong;
        QTest::newRow("store not hexadecimal") << QByteArray("[Accesso]\nValore=XY\n") << false << kChangeError;
        QTest::newRow("read-only folder")
            << QByteArray("[Accesso]\nValore=3E55477FF6785ABAA34419E10AA4\n") << true << kChangeError;
        // clang-format on
    }
    void passwordChangeFaults()
    {
        QFETCH(QByteArray, store);
        QFETCH(bool, readOnlyFolder);
        QFETCH(QString, message);
        if (readOnlyFolder && !TestSupport::permissionsApply())
            QSKIP("file permissions do not bind this user");
        ProgramFolder folder;
        if (!store.isEmpty())
            writeFile(folder.path("unins000.dll"), store);
        if (readOnlyFolder)
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);

        typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, message);
        QCOMPARE(onlyVisible(), frmCambiaPassword);
        QCOMPARE(TestSupport::readBytes(folder.path("unins000.dll")), store);
        frmCambiaPassword->close();
        QCOMPARE(onlyVisible(), frmPassword);
    }

    // A store that is a symbolic link, here to a store elsewhere that holds
    // the first-access password: neither the login nor the change reads or
    // writes through it; each reports its failure, the target untouched.
    void linkedStore()
    {
        ProgramFolder folder;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("unins000.dll"));
        const QByteArray store("[Accesso]\nValore=3E55477FF6785ABAA34419E10AA4\n");
        writeFile(target, store);
        QVERIFY(QFile::link(target, folder.path("unins000.dll")));

        loginAndChangeFail();
        QVERIFY(!QTest::currentTestFailed());

        QCOMPARE(TestSupport::readBytes(target), store);
        QVERIFY(QFileInfo(folder.path("unins000.dll")).isSymLink());
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    }

    // The store is read as QSettings reads it, whatever else the file holds;
    // rewritten by the change, it reads back the new password.
    void storeReadAsQSettingsReadsIt_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("password");  // what QSettings finds there
        // QSettings takes a byte-order mark for a format error, and the change
        // finds its copy of a section named with a comment read back otherwise.
        QTest::addColumn<bool>("rewritten");
        // Without /proc (a minimal container), the store is read and edited through private temporary files.
        QTest::addColumn<bool>("withoutProc");
        const QByteArray hex = "3E55477FF6785ABAA34419E10AA4";
        for (const bool withoutProc : {false, true}) {
            const auto row = [withoutProc](const char* name) -> QTestData& {
                return QTest::addRow("%s%s", name, withoutProc ? ", without /proc" : "");
            };
            row("as laid out") << kStandardStore << "BRAVOMELOGRANO" << true << withoutProc;
            row("CR LF") << "[Accesso]\r\nValore=" + hex + "\r\n" << "BRAVOMELOGRANO" << true << withoutProc;
            row("a byte-order mark") << "\xEF\xBB\xBF" + kStandardStore << "BRAVOMELOGRANO" << false << withoutProc;
            row("the key in other sections too")
                << "[General]\nValore=00\n[Altro]\nValore=01\n[Accesso]\nAltro=\"a;b\"\nValore=" + hex
                       + "\n[Dopo]\nValore=02\n" << "BRAVOMELOGRANO" << true << withoutProc;
            row("blanks and comments") << "; commento\n[ Accesso ]\n  Valore =  " + hex + "  ; nota\n"
                                                 << "BRAVOMELOGRANO" << true << withoutProc;
            row("the key twice") << "[Accesso]\nValore=00\nValore=" + hex + "\n" << "BRAVOMELOGRANO" << true << withoutProc;
            row("the key outside the section") << QByteArray("Valore=" + hex + "\n") << "" << true << withoutProc;
            row("64 KiB") << paddedTo(kStandardStore, 64 * 1024) << "BRAVOMELOGRANO" << true << withoutProc;
            row("the value in quotes") << "[Accesso]\nValore=\"" + hex + "\"\n" << "BRAVOMELOGRANO" << true << withoutProc;
            row("escapes in the section and the key") << "[%41ccesso]\nV%61lore=" + hex + "\n"
                                                                << "BRAVOMELOGRANO" << true << withoutProc;
            row("the value as @String()") << "[Accesso]\nValore=@String(" + hex + ")\n" << "BRAVOMELOGRANO"
                                                    << true << withoutProc;
            row("a backslash continues the line") << QByteArray("[Accesso]\nValore=3E55477FF678\\\n5ABAA34419E10AA4\n")
                                                            << "BRAVOMELOGRANO" << true << withoutProc;
            row("a comment in the section's name") << "[Accesso;x]\nValore=" + hex + "\n" << "BRAVOMELOGRANO"
                                                             << false << withoutProc;
            row("a comma after the value") << "[Accesso]\nValore=" + hex + ",\n" << "" << true << withoutProc;
            row("a section below the section") << "[Accesso]\nValore=" + hex + "\n[Accesso/Sotto]\nValore=00\n"
                                                         << "" << true << withoutProc;
        }
        // clang-format on
    }
    void storeReadAsQSettingsReadsIt()
    {
        QFETCH(QByteArray, store);
        QFETCH(QString, password);
        QFETCH(bool, rewritten);
        QFETCH(bool, withoutProc);
        ProgramFolder folder;
        if (withoutProc)
            DescriptorPath::setPrefixForTests("/nonexistent/proc/self/fd/");
        writeFile(folder.path("unins000.dll"), store);
        QCOMPARE(readByQSettings(folder.path("unins000.dll")), password);
        QCOMPARE(readByTheStore(), password);
        if (rewritten) {
            QVERIFY(PasswordStore::write(QStringLiteral("NUOVA123")));
            QCOMPARE(PasswordStore::read(), QStringLiteral("NUOVA123"));
        }
    }

    // Without /proc (a minimal container), the right password is right, at
    // the login and in the change, which then writes the store and leaves
    // nothing behind in the temporary folder.
    void loginAndChangeWithoutProc()
    {
        ProgramFolder folder;
        folder.installStore();
        QTemporaryDir temporary;
        const TestSupport::TemporaryFolderAt temporaryFolder(temporary.path());
        DescriptorPath::setPrefixForTests("/nonexistent/proc/self/fd/");
        typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, kChanged);
        QTest::keyClicks(frmPassword->txtPassword, QStringLiteral("nuova"));
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(onlyVisible(), frmAvvio);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("unins000.dll")});
        QVERIFY(QDir(temporary.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // The same in a system that has no /proc at all: this program's own
    // tests of the store, run again where /proc is not mounted (the
    // administrator only, in a mount namespace of their own).
    void storeInASystemWithoutProc()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer needs /proc for itself");
#endif
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            QSKIP("only the system's administrator runs a program without /proc");
        const QStringList withoutProc{QStringLiteral("-m"),
                                      QStringLiteral("--propagation"),
                                      QStringLiteral("private"),
                                      QStringLiteral("sh"),
                                      QStringLiteral("-c"),
                                      QStringLiteral("umount -l /proc && exec \"$0\" \"$@\"")};
        QProcess probe;
        probe.start(QStringLiteral("unshare"), withoutProc + QStringList{QStringLiteral("true")});
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            QSKIP("this system gives no mount namespace of its own");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("unshare"),
                withoutProc
                    + QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("login"),
                                  QStringLiteral("storeReadAsQSettingsReadsIt"),
                                  QStringLiteral("loginAndChangeWithoutProc")});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
    }

    // Stores edited at random, a few characters at a time, with the
    // characters that mean something to an INI file: the store gives the
    // answer that QSettings gives on the same bytes, a password or a failure.
    void randomEditsReadAsQSettingsReadsThem()
    {
        const QByteArray alphabet = "[]=;#\"\\%@,/() \t\r\nAVaelorsu0123456789ABCDEFxU";
        QRandomGenerator random(20240611);
        int differing = 0;
        QStringList first;
        for (int i = 0; i < 2000; ++i) {
            QByteArray store = kStandardStore;
            for (int edits = 1 + int(random.bounded(3)); edits > 0; --edits) {
                const int at = int(random.bounded(store.size() + 1));
                const char c = alphabet.at(int(random.bounded(alphabet.size())));
                switch (random.bounded(3)) {
                case 0: store.insert(at, c); break;
                case 1: store.remove(at, 1); break;
                default: store.replace(at, 1, QByteArray(1, c)); break;
                }
            }
            ProgramFolder folder;  // a name of its own: QSettings keeps what it read by name
            writeFile(folder.path("unins000.dll"), store);
            const QString expected = readByQSettings(folder.path("unins000.dll"));
            const QString found = readByTheStore();
            if (found != expected && ++differing <= 3)
                first << QString::fromLatin1(store.toPercentEncoding(" []=;")) + QStringLiteral(": ") + found
                             + QStringLiteral(" / ") + expected;
        }
        QVERIFY2(differing == 0, qPrintable(QString::number(differing) + QStringLiteral(" differ, such as ")
                                            + first.join(QStringLiteral("; "))));
    }

    // Something at the store's name that is no store: the login and the
    // change report their failures at once, neither waiting on it nor
    // reading it whole, and leave it as it is.
    void notAStore_data()
    {
        // clang-format off
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("16 GiB") << "huge";
        QTest::newRow("one byte over 64 KiB") << "over";
        // clang-format on
    }
    void notAStore()
    {
        QFETCH(QString, kind);
        ProgramFolder folder;
        const QString store = folder.path("unins000.dll");
        QVERIFY(TestSupport::notAFile(store, kind));
        if (kind == QLatin1String("huge") && !TestSupport::sparseFile(store, qint64(16) << 30))
            QSKIP("the file system holds no file this large");
        if (kind == QLatin1String("over"))
            writeFile(store, paddedTo(kStandardStore, 64 * 1024 + 1));
        const QFileInfo before(store);
        const FifoWatch watch(store);

        loginAndChangeFail();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(!PasswordStore::write(QStringLiteral("NUOVA")));

        QVERIFY(!watch.waitedOn());
        const QFileInfo after(store);
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
    }

    // A full disk: the failure is reported, the store stays byte for byte and
    // the old password still opens the program.
    void passwordChangeOnAFullDisk_data()
    {
        // clang-format off
        QTest::addColumn<bool>("onlyTheProgramFolder");
        QTest::newRow("every file limited") << false;
        QTest::newRow("program folder full, temporary folder not") << true;
        // clang-format on
    }
    void passwordChangeOnAFullDisk()
    {
        QFETCH(bool, onlyTheProgramFolder);
        ProgramFolder folder;
        folder.installStore();
        const QByteArray before = TestSupport::readBytes(folder.path("unins000.dll"));
        const QString longer(40, QLatin1Char('n'));
        typeChange(QStringLiteral("bravomelograno"), longer);
        if (onlyTheProgramFolder) {
            Faults::fullFolder(folder.path());
            QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
            Faults::reset();
        } else {
            TestSupport::FileSizeLimit full(before.size() + 16);  // the longer store does not fit
            QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        }
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, kChangeError);
        QCOMPARE(onlyVisible(), frmCambiaPassword);
        QCOMPARE(TestSupport::readBytes(folder.path("unins000.dll")), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("unins000.dll")});
        frmCambiaPassword->close();
        QTest::keyClicks(frmPassword->txtPassword, QStringLiteral("bravomelograno"));
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(onlyVisible(), frmAvvio);
    }

    // The change needs the program folder only, not the system's temporary folder.
    void passwordChangeWithoutTemporaryFolder()
    {
        ProgramFolder folder;
        folder.installStore();
        const TestSupport::TemporaryFolderAt temporaryFolder(
            folder.path("unins000.dll"));  // a file: no folder can be made there
        typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, kChanged);
        QTest::keyClicks(frmPassword->txtPassword, QStringLiteral("NUOVA"));
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(onlyVisible(), frmAvvio);
    }

    // Once the message says changed, the new store is on the disk under its
    // name, and neither the edit folder nor the draft is: the folder's sync
    // comes after the rename and the removal.
    void passwordChangeReachesTheDisk()
    {
        ProgramFolder folder;
        folder.installStore();
        typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
        Faults::recordIn(folder.path());
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, kChanged);
        const QStringList events = Faults::recorded();
        const qsizetype removed =
            events.indexOf(QRegularExpression(QStringLiteral("^rmdir \\.unins000\\.dll\\.~kalvenor-modifica~\\w{6}$")));
        const qsizetype renamed = events.indexOf(QStringLiteral("rename unins000.dll"));
        QVERIFY2(removed >= 0 && renamed >= 0, qPrintable(events.join(QLatin1String(", "))));
        QCOMPARE(events.lastIndexOf(QStringLiteral("sync .")), events.size() - 1);
        QVERIFY(std::max(removed, renamed) < events.size() - 1);
    }

    // What a change ended half way left beside the store goes, whatever its
    // age; nothing else does: not a user's folder or copy, whatever its name,
    // nor an edit folder that holds a file of the user's, nor the edit folder
    // of a change under way, whatever its time.
    void onlyLeftoversOfTheStoreCleared()
    {
        ProgramFolder folder;
        folder.installStore();
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const auto makeFolder = [&](const QString& name, const QStringList& files) {
            QVERIFY(QDir(folder.path()).mkdir(name));
            for (const QString& file : files)
                writeFile(folder.path(name + QLatin1Char('/') + file), "copy");
            QVERIFY(QFile::setPermissions(folder.path(name), ownerOnly));
        };
        const QString mark = QStringLiteral(".unins000.dll.~kalvenor-modifica~");
        const QStringList leftover{QStringLiteral(".~kalvenor-blocco~"), QStringLiteral("originale.ini"),
                                   QStringLiteral("modificata.ini"), QStringLiteral("modificata.ini.lock"),
                                   QStringLiteral("modificata.ini.Ab12Cd")};
        makeFolder(mark + QLatin1String("Ab3dE9"), leftover);                                             // goes
        makeFolder(mark + QLatin1String("Zz9Yy8"), leftover);                                             // held
        makeFolder(mark + QLatin1String("Cc7Dd6"), leftover + QStringList{QStringLiteral("notes.txt")});  // the user's
        makeFolder(mark + QLatin1String("Ee5Ff4"), {QStringLiteral("originale.ini")});  // no lock file
        makeFolder(QStringLiteral(".unins000.aB3xYz"), {QStringLiteral("notes.txt"), QStringLiteral("photo.jpg")});
        writeFile(folder.path(QStringLiteral(".unins000.dll.~kalvenor-bozza~00a1b2c3d4e5f678")), "draft");  // goes
        writeFile(folder.path(QStringLiteral("unins000.dll.copiadisicura")), "copy");
        QStringList kept{mark + QLatin1String("Zz9Yy8"),
                         mark + QLatin1String("Cc7Dd6"),
                         mark + QLatin1String("Ee5Ff4"),
                         QStringLiteral(".unins000.aB3xYz"),
                         QStringLiteral("unins000.dll.copiadisicura"),
                         QStringLiteral("unins000.dll")};
        if (!TestSupport::permissionsApply()) {  // only the administrator makes another user's folder
            makeFolder(mark + QLatin1String("Gg3Hh2"), leftover);
            if (::chown(QFile::encodeName(folder.path(mark + QLatin1String("Gg3Hh2"))).constData(), 65533, 65533) == 0)
                kept << mark + QLatin1String("Gg3Hh2");
            else
                QVERIFY(QDir(folder.path(mark + QLatin1String("Gg3Hh2"))).removeRecursively());
        }
        const QStringList all = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& entry : all)
            QVERIFY(TestSupport::makeOld(folder.path(entry), 600));
        const int held =
            ::open(QFile::encodeName(folder.path(mark + QLatin1String("Zz9Yy8/.~kalvenor-blocco~"))).constData(),
                   O_RDWR | O_CLOEXEC);
        const auto release = qScopeGuard([held] { ::close(held); });
        QVERIFY(held >= 0 && FileLock::exclusive(held, 0));

        typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, kChanged);
        kept.sort();
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), kept);
        QCOMPARE(QDir(folder.path(mark + QLatin1String("Cc7Dd6"))).entryList(QDir::Files | QDir::Hidden).size(),
                 leftover.size() + 1);
        QCOMPARE(QDir(folder.path(QStringLiteral(".unins000.aB3xYz"))).entryList(QDir::Files).size(), 2);
    }

    // Two changes that overlap: the other one commits between this one's
    // reading of the store and its commit. This one fails with its message,
    // the store keeps the other's password, and that one logs in.
    void passwordChangesThatOverlap_data()
    {
        // clang-format off
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("through a draft") << false;
        QTest::newRow("another user's store, in place") << true;
        // clang-format on
    }
    void passwordChangesThatOverlap()
    {
        QFETCH(bool, inPlace);
        ProgramFolder folder;
        folder.installStore();
        const QString store = folder.path("unins000.dll");
        if (inPlace) {
            if (TestSupport::permissionsApply() || ::chown(QFile::encodeName(store).constData(), 65533, 65533) != 0)
                QSKIP("only the system's administrator makes a file of another user's");
            Faults::refuseChown(true);
        }
        std::atomic<bool> otherChanged{false};
        PasswordStore::setBeforeChangeCommitsForTests(
            [&] { otherChanged = PasswordStore::writeTo(store, QStringLiteral("ALTRA")); });
        typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        QVERIFY(otherChanged);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, kChangeError);
        QCOMPARE(onlyVisible(), frmCambiaPassword);
        QCOMPARE(PasswordStore::read(), QStringLiteral("ALTRA"));
        frmCambiaPassword->close();
        QTest::keyClicks(frmPassword->txtPassword, QStringLiteral("altra"));
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(onlyVisible(), frmAvvio);
    }

    // A change that waits for the store while another workstation writes it
    // shows the wait: the busy cursor, its controls disabled, the window
    // still taking events; Escape, "OK" and typing, here or in another
    // window, meanwhile do nothing.
    // Once the other lets go, the change goes through; held on, the usual
    // message, and the focus is back where it was.
    void passwordChangeWaitsVisibly_data()
    {
        QTest::addColumn<bool>("letGo");
        QTest::newRow("let go during the wait") << true;
        QTest::newRow("held throughout") << false;
    }
    void passwordChangeWaitsVisibly()
    {
        QFETCH(bool, letGo);
        ProgramFolder folder;
        folder.installStore();
        int held = ::open(QFile::encodeName(folder.path("unins000.dll")).constData(), O_RDWR | O_CLOEXEC);
        const auto release = qScopeGuard([&held] {
            if (held >= 0)
                ::close(held);
        });
        QVERIFY(held >= 0 && FileLock::exclusive(held, 0));
        typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
        bool busy = false;
        bool disabled = false;
        QString typed;
        QTimer::singleShot(500, frmCambiaPassword, [&] {
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            disabled = !frmCambiaPassword->cmdOK->isEnabled() && !frmCambiaPassword->txtPasswordOld->isEnabled();
            QTest::keyClicks(frmCambiaPassword->txtConferma, QStringLiteral("x"));
            typed = frmCambiaPassword->txtConferma->text();
            QLineEdit elsewhere;  // nor does another window take any
            QTest::keyClicks(&elsewhere, QStringLiteral("x"));
            typed += elsewhere.text();
            QTest::keyClick(frmCambiaPassword, Qt::Key_Escape);
            QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
            if (letGo) {
                ::close(held);  // the other workstation is done
                held = -1;
            }
        });
        frmCambiaPassword->cmdOK->setFocus();
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        QVERIFY(busy);
        QVERIFY(disabled);
        QCOMPARE(typed, QStringLiteral("nuova"));
        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(frmCambiaPassword->isEnabled());
        if (letGo) {
            QCOMPARE(Messages::shown()[0].text, kChanged);
            QCOMPARE(onlyVisible(), frmPassword);
            QCOMPARE(PasswordStore::read(), QStringLiteral("NUOVA"));
        } else {
            QCOMPARE(Messages::shown()[0].text, kChangeError);
            QCOMPARE(onlyVisible(), frmCambiaPassword);
            QCOMPARE(frmCambiaPassword->focusWidget(), frmCambiaPassword->cmdOK);
            ::close(held);
            held = -1;
            QCOMPARE(PasswordStore::read(), QStringLiteral("BRAVOMELOGRANO"));
            frmCambiaPassword->close();
        }
    }

    // Another user's store, written in place: where no disk has room for
    // its earlier bytes, the change says so and the store stays.
    void passwordChangeWithoutRoomForTheEarlierStore()
    {
        if (TestSupport::permissionsApply())
            QSKIP("only the system's administrator makes a file of another user's");
        ProgramFolder folder;
        folder.installStore();
        const QString store = folder.path("unins000.dll");
        const QByteArray before = TestSupport::readBytes(store);
        if (::chown(QFile::encodeName(store).constData(), 65533, 65533) != 0)
            QSKIP("this system gives no file to another user");
        Faults::refuseChown(true);
        Faults::noRoomIn({folder.path(), QDir::tempPath(), QStringLiteral("/var/tmp")});
        typeChange(QStringLiteral("bravomelograno"), QStringLiteral("nuova"));
        QTest::mouseClick(frmCambiaPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text,
                 QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                                "password. Accertarsi che sul disco ci sia spazio sufficiente."));
        QCOMPARE(onlyVisible(), frmCambiaPassword);
        QCOMPARE(TestSupport::readBytes(store), before);
        frmCambiaPassword->close();
    }

    void yearKeyFilter()
    {
        showOnly(frmMenuRegistro);
        QLineEdit* year = frmMenuRegistro->txtAnnoFatture;
        year->clear();
        QTest::keyClicks(year, QStringLiteral("2a0 -2x.56"));
        QCOMPARE(year->text(), QStringLiteral("2025"));  // the fifth digit meets the maximum length
        QTest::keyClick(year, Qt::Key_Left);
        QTest::keyClick(year, Qt::Key_Backspace);
        QCOMPARE(year->text(), QStringLiteral("205"));
        QTest::keyClick(year, Qt::Key_Return);
        QVERIFY(frmMenuRegistro->btnApriFatture->hasFocus());
        QVERIFY(Messages::shown().isEmpty());
    }

    void yearMenuOpens_data()
    {
        // clang-format off
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("opens");
        for (bool weekly : {false, true}) {
            const char* section = weekly ? "weekly" : "daily";
            QTest::addRow("%s, empty", section) << weekly << "" << false;
            QTest::addRow("%s, one digit", section) << weekly << "2" << false;
            QTest::addRow("%s, three digits", section) << weekly << "202" << false;
            QTest::addRow("%s, four digits", section) << weekly << "2027" << true;
            QTest::addRow("%s, 0000", section) << weekly << "0000" << true;
        }
        // clang-format on
    }
    void yearMenuOpens()
    {
        QFETCH(bool, weekly);
        QFETCH(QString, year);
        QFETCH(bool, opens);
        ProgramFolder folder;
        Program::setTodayForTests(QDate(2031, 6, 1));
        frmTurni->lblFile->setText(QStringLiteral("before"));
        frmSettimanale->lblFile->setText(QStringLiteral("before"));
        const QString turniCaption = frmTurni->windowTitle();
        const QString setCaption = frmSettimanale->windowTitle();
        showOnly(frmMenuRegistro);
        QLineEdit* edit = weekly ? frmMenuRegistro->txtAnnoSet : frmMenuRegistro->txtAnnoFatture;
        QCOMPARE(frmMenuRegistro->txtAnnoFatture->text(), QStringLiteral("2031"));
        QCOMPARE(frmMenuRegistro->txtAnnoSet->text(), QStringLiteral("2031"));
        edit->clear();
        QTest::keyClicks(edit, year);
        QTest::mouseClick(weekly ? frmMenuRegistro->btnApriAnnoSet : frmMenuRegistro->btnApriFatture, Qt::LeftButton);

        QWidget* editor = weekly ? static_cast<QWidget*>(frmSettimanale) : static_cast<QWidget*>(frmTurni);
        QLabel* file = weekly ? frmSettimanale->lblFile : frmTurni->lblFile;
        QLabel* otherFile = weekly ? frmTurni->lblFile : frmSettimanale->lblFile;
        if (!opens) {
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].kind, Kind::Warning);
            QCOMPARE(Messages::shown()[0].text, kYearLength);
            QCOMPARE(onlyVisible(), frmMenuRegistro);
            QVERIFY(edit->hasFocus());
            QCOMPARE(file->text(), QStringLiteral("before"));
            QCOMPARE(frmTurni->windowTitle(), turniCaption);
            frmMenuRegistro->close();
            QCOMPARE(onlyVisible(), frmAvvio);
            return;
        }
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(onlyVisible(), editor);
        QCOMPARE(file->text(), folder.path(year + (weekly ? ".set" : ".ore")));
        QCOMPARE(editor->windowTitle(), QStringLiteral(" Kalvenor - Programmazione turni anno ") + year);
        QCOMPARE(otherFile->text(), QStringLiteral("before"));
        QCOMPARE((weekly ? frmTurni : static_cast<QWidget*>(frmSettimanale))->windowTitle(),
                 weekly ? turniCaption : setCaption);
        QVERIFY(!QFile::exists(file->text()));  // the editor opens the register, not the menu
        editor->close();
        QCOMPARE(onlyVisible(), frmAvvio);
    }

    void yearMenuClosings()
    {
        showOnly(frmMenuRegistro);
        frmMenuRegistro->close();  // title bar
        QCOMPARE(onlyVisible(), frmAvvio);
        frmAvvio->hide();
        frmMenuRegistro->show();
        QCOMPARE(frmMenuRegistro->lblMemory->text(), QStringLiteral("avvio"));
        QTest::mouseClick(child<QToolButton>(frmMenuRegistro, "imgEsci"), Qt::LeftButton);
        QCOMPARE(onlyVisible(), frmAvvio);
        QVERIFY(!Shell::terminateRequested());
    }

    void windowFlow_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("opens");
        QTest::newRow("personnel picture") << "imgAnagrafica" << "frmIstruttori";
        QTest::newRow("personnel caption") << "btnAnagrafica" << "frmIstruttori";
        QTest::newRow("personnel lines") << "infAnagrafica" << "frmIstruttori";
        QTest::newRow("timetables picture") << "imgOrari" << "frmOrari";
        QTest::newRow("timetables caption") << "btnOrari" << "frmOrari";
        QTest::newRow("timetables lines") << "infOrari" << "frmOrari";
        QTest::newRow("calendar picture") << "imgCalendario" << "frmMenuRegistro";
        QTest::newRow("calendar caption") << "btnCalendario" << "frmMenuRegistro";
        QTest::newRow("calendar lines") << "infCalendario" << "frmMenuRegistro";
        // clang-format on
    }
    void windowFlow()
    {
        QFETCH(QString, control);
        QFETCH(QString, opens);
        showOnly(frmAvvio);
        QTest::mouseClick(frmAvvio->findChild<QWidget*>(control), Qt::LeftButton);
        QWidget* shown = onlyVisible();
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), opens);
        shown->close();
        QCOMPARE(onlyVisible(), frmAvvio);
        QVERIFY(!Shell::terminateRequested());
    }

    void programEnds()
    {
        QTest::mouseClick(frmPassword->cmdEsci, Qt::LeftButton);
        QVERIFY(Shell::terminateRequested());
        Shell::resetTerminateRequested();
        frmAvvio->show();
        QTest::mouseClick(child<QToolButton>(frmAvvio, "imgEsci"), Qt::LeftButton);
        QVERIFY(Shell::terminateRequested());
        Shell::resetTerminateRequested();
        frmAvvio->show();
        frmAvvio->close();
        QVERIFY(Shell::terminateRequested());
    }
};

QTEST_MAIN(TestShell)
#include "test_shell.moc"
