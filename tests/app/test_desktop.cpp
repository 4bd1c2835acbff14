// What every window owes the people who use it, walked over all the windows
// there are: names for screen readers, Return on a focused button, a window
// manager's close, Qt's dialogs in Italian, small screens.
#include "app/menu_registro.h"
#include "app/password.h"
#include "app/shell.h"
#include "app/windows.h"
#include "base/desktop.h"
#include "base/file_dialog.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/program.h"
#include "common/calendario.h"
#include "common/clickable_label.h"
#include "daily/turni.h"
#include "timetables/orari.h"
#include "weekly/settimanale.h"
#include "reports/report_printer.h"
#include "support/testsupport.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {
// Roles whose control a screen reader can only announce by its name.
bool needsName(QWidget* w, QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::Button: return true;
    default: return qobject_cast<ClickableLabel*>(w) != nullptr;  // a picture that acts as a button
    }
}

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

struct Walk {
    QStringList windows;  // each window walked, once
    QStringList unnamed;  // "window: control (role)"
};

void settleTermination();

// Every control of the window, the hidden ones too (a panel not shown yet),
// as Qt's accessibility interface presents it.
void walkWindow(QWidget* window, Walk& walk)
{
    if (walk.windows.contains(window->objectName()))
        return;
    walk.windows.append(window->objectName());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Not presented to a screen reader: a control of another window, or
        // one hidden by itself (the grid's corner button, the calendar's year
        // edit until it is used). Those inside a hidden panel are walked.
        if (w->window() != window || w->isHidden())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || !needsName(w, a->role()))
            continue;
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            walk.unnamed.append(QStringLiteral("%1: %2 %3 (%4)")
                                    .arg(window->objectName(), QString::fromLatin1(w->metaObject()->className()),
                                         w->objectName(), roleName(a->role())));
    }
}

// Presses every button and clickable picture of a long-lived window, and
// walks each of our windows that a press opens modally (the per-use windows:
// finders, pickers, exports, prints, help, date picker, attachments, credits,
// checks), then closes it. Qt's own dialogs are closed unwalked.
void walkOpenedWindows(QWidget* window, Walk& walk)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        auto* picture = qobject_cast<ClickableLabel*>(control);
        if ((!button && !picture) || !control->isEnabled() || control->window() != window)
            continue;
        QTimer watcher;
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [&walk] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (modal->objectName().startsWith(QLatin1String("frm")))
                    walkWindow(modal, walk);
                modal->close();
            }
        });
        watcher.start();
        if (button)
            button->click();
        else
            emit picture->clicked();
        watcher.stop();
        QApplication::processEvents();
        settleTermination();
    }
    for (QWidget* w : Startup::longLivedWindows())
        w->hide();
}

// A program that asked to end outside an event loop leaves Qt's request to
// quit pending, which would end the next modal dialog at once: let an event
// loop take it.
void settleTermination()
{
    if (Shell::terminateRequested()) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    Shell::resetTerminateRequested();
}

QScrollArea* pageOf(QWidget* window) { return window->findChild<QScrollArea*>(QStringLiteral("scrPagina")); }

// Whether the whole widget lies inside what the page shows.
bool onScreen(QScrollArea* page, QWidget* w)
{
    const QRect r(w->mapTo(page->viewport(), QPoint(0, 0)), w->size());
    return page->viewport()->rect().contains(r);
}
}

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Desktop::setUp();
        QApplication::setQuitOnLastWindowClosed(false);  // as the program runs
        Messages::startRecording();
        TMisc::setOpenerForTests([](const QString&) {});
        ReportPrinter::setPrintDialogForTests([](QPrinter&, QWidget*) { return false; });
        ReportPrinter::setPreviewForTests([](const Report&, QWidget*) {});
        Startup::createWindows();
    }
    void cleanupTestCase()
    {
        Startup::destroyWindows();
        TMisc::setOpenerForTests({});
        ReportPrinter::setPrintDialogForTests({});
        ReportPrinter::setPreviewForTests({});
    }
    void init()
    {
        for (QWidget* w : Startup::longLivedWindows())
            w->hide();
        settleTermination();
        Messages::clearShown();
    }

    void everyControlHasAName()
    {
        TestSupport::ProgramFolder folder;
        folder.installStore();
        frmTurni->lblFile->setText(folder.path(QStringLiteral("2030.ore")));
        Walk walk;
        for (QWidget* w : Startup::longLivedWindows())
            walkWindow(w, walk);
        for (QWidget* w : Startup::longLivedWindows())
            walkOpenedWindows(w, walk);
        qInfo("Windows walked: %s", qPrintable(walk.windows.join(QStringLiteral(", "))));
        // The windows built so far; those built later join the walk by themselves.
        for (const char* name :
             {"frmPassword", "frmAvvio", "frmCambiaPassword", "frmIstruttori", "frmOrari", "frmMenuRegistro",
              "frmTurni", "frmSettimanale", "frmGuida", "frmSplash", "frmTrovaOrari", "frmExpOrari", "frmStampaOrario",
              "frmAllegaCartella", "frmCalendario", "frmTrovaTurni", "frmExpTurni", "frmStampaTurno",
              "frmAnteprimaTurno"})
            QVERIFY2(walk.windows.contains(QString::fromLatin1(name)), name);
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QLatin1Char('\n'))));
    }

    void spokenNames()
    {
        // Captions without their colon; the two year edits told apart; the
        // record number said with what it is.
        QAccessibleInterface* nome =
            QAccessible::queryAccessibleInterface(frmOrari->findChild<QLineEdit*>(QStringLiteral("txtNome")));
        QCOMPARE(nome->text(QAccessible::Name), QStringLiteral("Nome tabella turni"));
        QCOMPARE(QAccessible::queryAccessibleInterface(frmMenuRegistro->txtAnnoFatture)->text(QAccessible::Name),
                 QStringLiteral("Anno, Programmazione turni giornaliera"));
        QCOMPARE(QAccessible::queryAccessibleInterface(frmMenuRegistro->txtAnnoSet)->text(QAccessible::Name),
                 QStringLiteral("Anno, Programmazione turni settimanale"));
        QLabel* number = frmOrari->findChild<QLabel*>(QStringLiteral("lblPosizione"));
        number->setText(QStringLiteral("12"));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(number);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("12"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("Numero scheda"));
        number->clear();
        // A field with a status hint is described by it.
        QLineEdit* data = frmTurni->findChild<QLineEdit*>(QStringLiteral("txtData"));
        QCOMPARE(QAccessible::queryAccessibleInterface(data)->text(QAccessible::Name), QStringLiteral("Data"));
        QCOMPARE(QAccessible::queryAccessibleInterface(data)->text(QAccessible::Description),
                 QStringLiteral("Premi un tasto qualsiasi per importare una data dal calendario."));
    }

    void returnPressesTheFocusedButton_data()
    {
        // clang-format off
        QTest::addColumn<bool>("weekly");
        QTest::newRow("daily") << false;
        QTest::newRow("weekly") << true;
        // clang-format on
    }
    void returnPressesTheFocusedButton()
    {
        QFETCH(bool, weekly);
        TestSupport::ProgramFolder folder;
        frmMenuRegistro->show();
        frmMenuRegistro->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmMenuRegistro));
        QLineEdit* year = weekly ? frmMenuRegistro->txtAnnoSet : frmMenuRegistro->txtAnnoFatture;
        QPushButton* apri = weekly ? frmMenuRegistro->btnApriAnnoSet : frmMenuRegistro->btnApriFatture;
        year->setFocus();
        year->clear();
        QTest::keyClicks(year, QStringLiteral("2029"));
        QTest::keyClick(year, Qt::Key_Return);
        QVERIFY(apri->hasFocus());
        QTest::keyClick(apri, Qt::Key_Return);
        QWidget* editor = weekly ? static_cast<QWidget*>(frmSettimanale) : static_cast<QWidget*>(frmTurni);
        QVERIFY(editor->isVisible());
        QVERIFY(!frmMenuRegistro->isVisible());
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("lblFile"))->text(),
                 folder.path(weekly ? QStringLiteral("2029.set") : QStringLiteral("2029.ore")));
    }

    void returnPressesAButtonOfADialog()
    {
        // The date picker has no default button: Return presses only the focused one.
        QWidget owner;
        auto* target = new QLineEdit(&owner);
        target->setObjectName(QStringLiteral("txtData"));
        TestSupport::onNextModal([](QWidget* dialog) {
            auto* calendar = static_cast<TfrmCalendario*>(dialog);
            // Focus reaches a button only in the active window: wait for it on a busy machine.
            (void)QTest::qWaitForWindowActive(calendar);
            QTest::keyClick(calendar->calAppuntamenti, Qt::Key_Return);
            QVERIFY(calendar->isVisible());
            calendar->btnImportaData->setFocus();
            QTest::keyClick(calendar->btnImportaData, Qt::Key_Return);
            if (calendar->isVisible())
                calendar->reject();  // Return did nothing: fail below, not hang here
        });
        TfrmCalendario::open(&owner, QStringLiteral("turni"));
        QVERIFY(!target->text().isEmpty());
    }

    void windowManagerClosesTheLogin()
    {
        frmPassword->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmPassword));
        // As a window manager's close box or Alt+F4 does: through the window system.
        QTimer::singleShot(0, [] { frmPassword->windowHandle()->close(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(Shell::terminateRequested());
    }

    void windowManagerCancelsTheDatePicker()
    {
        QWidget owner;
        auto* target = new QLineEdit(&owner);
        target->setObjectName(QStringLiteral("txtData"));
        target->setText(QStringLiteral("01/02/2003"));
        TestSupport::onNextModal([](QWidget* dialog) { dialog->windowHandle()->close(); });
        TfrmCalendario::open(&owner, QStringLiteral("turni"));
        QCOMPARE(target->text(), QStringLiteral("01/02/2003"));
    }

    void qtDialogsSpeakItalian()
    {
        if (!Desktop::italianLoaded())
            QFAIL("Qt's Italian translations (qtbase_it.qm) are missing: scripts/common.sh installs them");
        QString cancel, lookIn;
        TestSupport::onNextModal([&cancel, &lookIn](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            cancel = files->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
            lookIn = files->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
            files->reject();
        });
        QWidget owner;
        const FileDialog::Result r =
            FileDialog::openFileName(&owner, QStringLiteral("Selezionare il file da allegare:"),
                                     QStringLiteral("Tutti i file (*.*)"), QDir::homePath());
        QCOMPARE(r.status, FileDialog::Result::Cancelled);
        QCOMPARE(cancel, QStringLiteral("Annulla"));
        QCOMPARE(lookIn, QStringLiteral("Cerca in:"));
    }

    void editorsFitSmallScreens()
    {
        // Every field and the status line can be reached in a 1024 x 600
        // screen, less the title bar and a panel.
        int editors = 0;
        for (QWidget* w : Startup::longLivedWindows()) {
            QScrollArea* page = pageOf(w);
            if (!page)
                continue;
            ++editors;
            w->setWindowState(Qt::WindowNoState);
            w->show();
            w->resize(1024, 540);
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QVERIFY2(page->verticalScrollBar()->maximum() > 0, qPrintable(w->objectName()));
            for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
                if (!e->isVisibleTo(w))
                    continue;
                e->setFocus(Qt::TabFocusReason);
                QVERIFY2(onScreen(page, e), qPrintable(w->objectName() + QLatin1Char('.') + e->objectName()));
            }
            QWidget* info = w->findChild<QWidget*>(QStringLiteral("shpInfo"));
            page->ensureWidgetVisible(info);
            QVERIFY2(onScreen(page, info), qPrintable(w->objectName()));
            QVERIFY(page->horizontalScrollBar()->maximum() == 0);
            w->hide();
            w->setWindowState(Qt::WindowMaximized);
        }
        QVERIFY(editors >= 2);
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
