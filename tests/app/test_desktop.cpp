// What every window owes the people who use it, walked over all the windows
// there are: names for screen readers, Return on a focused button, a window
// manager's close, Qt's dialogs in Italian, small screens.
#include "app/avvio.h"
#include "app/cambia_password.h"
#include "app/menu_registro.h"
#include "app/password.h"
#include "app/shell.h"
#include "app/splash.h"
#include "app/windows.h"
#include "base/desktop.h"
#include "base/file_dialog.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/program.h"
#include "base/textrules.h"
#include "common/controls/clickable_label.h"
#include "common/editor/calendario.h"
#include "daily/turni.h"
#include "daily/turni_record.h"
#include "personnel/da_rinnovare.h"
#include "personnel/istruttori.h"
#include "personnel/istruttori_record.h"
#include "reports/report_printer.h"
#include "support/testsupport.h"
#include "timetables/orari.h"
#include "timetables/orari_record.h"
#include "weekly/settimanale.h"
#include "weekly/settimanale_record.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {
// Roles whose control a screen reader can only announce by its name (a
// clickable picture is a button).
bool needsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::Button: return true;
    default: return false;
    }
}

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

struct Walk {
    QStringList windows;     // each window walked, once
    QStringList unnamed;     // "window: control (role)"
    QStringList duplicates;  // "window: control and control (role "name")"
};

// The panels, hidden by themselves, that keep a control from showing now.
// Controls show together when the same panels keep them hidden: those on
// screen now, or those of one panel that shows later (the finders' results
// panel takes the place of the criteria panel).
QList<QWidget*> hiddenPanels(QWidget* control, QWidget* window)
{
    QList<QWidget*> panels;
    for (QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
        if (p->isHidden())
            panels.prepend(p);
    return panels;
}

void settleTermination();

// Every control of the window, the hidden ones too (a panel not shown yet),
// as Qt's accessibility interface presents it.
void walkWindow(QWidget* window, Walk& walk)
{
    if (walk.windows.contains(window->objectName()))
        return;
    walk.windows.append(window->objectName());
    struct Named {
        QWidget* control;
        QAccessible::Role role;
        QString name;
        QList<QWidget*> panels;
    };
    QList<Named> named;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Not presented to a screen reader: a control of another window, or
        // one hidden by itself (the grid's corner button, the calendar's year
        // edit until it is used). Those inside a hidden panel are walked.
        if (w->window() != window || w->isHidden())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || !needsName(a->role()))
            continue;
        const QString name = a->text(QAccessible::Name).trimmed();
        const QString what =
            QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        if (name.isEmpty()) {
            walk.unnamed.append(QStringLiteral("%1: %2 (%3)").arg(window->objectName(), what, roleName(a->role())));
            continue;
        }
        const Named n{w, a->role(), name, hiddenPanels(w, window)};
        for (const Named& other : named)
            if (other.role == n.role && other.name == n.name && other.panels == n.panels)
                walk.duplicates.append(QStringLiteral("%1: %2 and %3 %4 (%5 \"%6\")")
                                           .arg(window->objectName(), what,
                                                QString::fromLatin1(other.control->metaObject()->className()),
                                                other.control->objectName(), roleName(n.role), n.name));
        named.append(n);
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
    TestSupport::hideLongLivedWindows();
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

QString nameOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

QWidget* child(QWidget* window, const char* name)
{
    QWidget* w = window->findChild<QWidget*>(QLatin1String(name));
    if (!w)
        qFatal("%s has no %s", qPrintable(window->objectName()), name);
    return w;
}

// The keys a user presses, each where the focus is.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

void activate(QWidget* window)
{
    window->activateWindow();  // as the window manager does
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Two records in each archive that a list shows, "Alfa" and "Beta": their
// lines come in that order.
void appendListRecords(const TestSupport::ProgramFolder& folder)
{
    using TestSupport::appendRecords;
    appendRecords(folder.path(QStringLiteral("Orari.pro")), TSchedaOrario,
                  {TestSupport::timetable(QStringLiteral("Alfa")), TestSupport::timetable(QStringLiteral("Beta"))});
    appendRecords(folder.path(Dipendenti::fileName()), TSchedaLavoratore,
                  QList<TestSupport::Fields>{{{"Cognome", "Alfa"},
                                              {"Nome", "Uno"},
                                              {"Scadenza", "01/01/2020"},
                                              {"Preavviso", "0"}},
                                             {{"Cognome", "Beta"},
                                              {"Nome", "Due"},
                                              {"Scadenza", "01/01/2020"},
                                              {"Preavviso", "0"}}});
    frmTurni->lblFile->setText(folder.path(QStringLiteral("2030.ore")));
    appendRecords(frmTurni->lblFile->text(), TSchedaTurni,
                  QList<TestSupport::Fields>{{{"Nome", "Alfa"}}, {{"Nome", "Beta"}}});
    frmSettimanale->lblFile->setText(folder.path(QStringLiteral("2030.set")));
    appendRecords(frmSettimanale->lblFile->text(), TSchedaSettimanale,
                  QList<TestSupport::Fields>{{{"Nome", "Alfa"}}, {{"Nome", "Beta"}}});
}

// The list has the focus; what a screen reader is told has the focus in it
// is the chosen line, before and after the key (and, with `unchoose`, a key
// pressed with no line chosen chooses the line under the cursor, which Down
// has moved `downs` lines first).
void checkListFocus(QWidget* dialog, bool unchoose, int downs, int key, int chosen)
{
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstRecords"));
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->accessibleDescription(),
             QStringLiteral("Le frecce scelgono la riga; Invio applica la riga scelta."));
    const auto focusIsChosen = [list] {
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(list)->focusChild();
        return line && line->state().selected && list->selectedItems().size() == 1
               && line->text(QAccessible::Name) == list->selectedItems().first()->text();
    };
    QVERIFY(focusIsChosen());
    for (int down = 0; down < downs; ++down)
        press(Qt::Key_Down);
    if (unchoose) {
        press(Qt::Key_Space, Qt::ControlModifier);  // the cursor stays on the line
        QVERIFY(list->selectedItems().isEmpty());
    }
    if (key)
        press(Qt::Key(key));
    QVERIFY(focusIsChosen());
    QCOMPARE(list->currentRow(), chosen);
}

// Waits until the window takes the keys: it is Qt's active window. (A
// dialog's QWindow reads as active as soon as its opener's does.)
bool takesTheKeys(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

QScrollArea* pageOf(QWidget* window) { return window->findChild<QScrollArea*>(QStringLiteral("scrPagina")); }

// Whether the whole widget shows: no ancestor up to its window (the page,
// a grid that scrolls sideways, the window itself) cuts any of it off.
bool wholeInView(QWidget* w)
{
    for (QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        if (!a->rect().contains(QRect(w->mapTo(a, QPoint(0, 0)), w->size())))
            return false;
        if (a->isWindow())
            break;
    }
    return true;
}
}

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Desktop::setUp();
        QApplication::setQuitOnLastWindowClosed(false);  // as the program runs
        Startup::createWindows();
    }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init()
    {
        TestSupport::hideLongLivedWindows();
        Messages::startRecording();
        TMisc::setOpenerForTests([](const QString&) {});
        ReportPrinter::setPrintDialogForTests([](QPrinter&, QWidget*) { return false; });
        ReportPrinter::setPreviewForTests([](const Report&, QWidget*) {});
    }
    void cleanup()
    {
        settleTermination();
        TestSupport::resetSeams();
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
        QVERIFY2(walk.duplicates.isEmpty(), qPrintable(walk.duplicates.join(QLatin1Char('\n'))));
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

        // Controls that look alike say which they are; an import button is
        // described by its hint.
        QCOMPARE(nameOf(frmMenuRegistro->btnApriFatture), QStringLiteral("Apri, Programmazione turni giornaliera"));
        QCOMPARE(nameOf(frmMenuRegistro->btnApriAnnoSet), QStringLiteral("Apri, Programmazione turni settimanale"));
        QWidget* worker = child(frmTurni, "impLavoratore03");
        QCOMPARE(nameOf(worker), QStringLiteral("Importa un turnista, fascia 3"));
        QCOMPARE(QAccessible::queryAccessibleInterface(worker)->text(QAccessible::Description),
                 QStringLiteral("Importa un turnista dall'archivio anagrafico dei lavoratori."));
        QCOMPARE(nameOf(child(frmSettimanale, "impDatainizio")), QStringLiteral("Importa data inizio"));
        QCOMPARE(nameOf(child(frmSettimanale, "impDataFine")), QStringLiteral("Importa data fine"));
        QCOMPARE(nameOf(child(frmIstruttori, "txtProvNasc")), QStringLiteral("Provincia di nascita"));
        QCOMPARE(nameOf(child(frmIstruttori, "txtProvRes")), QStringLiteral("Provincia di residenza"));
        TfrmCalendario picker(nullptr);
        QCOMPARE(nameOf(picker.calAppuntamenti), QStringLiteral("Importare una data"));
        QCOMPARE(nameOf(child(&picker, "qt_calendar_calendarview")), QStringLiteral("Giorni del mese"));
        QCOMPARE(QAccessible::queryAccessibleInterface(child(&picker, "qt_calendar_calendarview"))
                     ->text(QAccessible::Description),
                 QStringLiteral(
                     "Le frecce scelgono il giorno, Pagina su e Pagina giù il mese; Invio importa la data."));

        // A main menu's area is one button, which its caption names.
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(child(frmAvvio, "btnOrari"));
        QCOMPARE(area->role(), QAccessible::Button);
        QCOMPARE(area->text(QAccessible::Name), QStringLiteral("IMPOSTAZIONE ORARI"));
        QVERIFY(area->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(QAccessible::queryAccessibleInterface(child(frmAvvio, "imgOrari"))->role(), QAccessible::Graphic);
    }

    // Each long-lived window is a window to a screen reader, named by its
    // title, as a dialog is a dialog.
    void windowsAreWindows()
    {
        const QList<QWidget*> windows = Startup::longLivedWindows();
        QCOMPARE(windows.size(), 8);
        for (QWidget* w : windows) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a->role() == QAccessible::Window,
                     qPrintable(w->objectName() + QLatin1Char(' ') + roleName(a->role())));
            QVERIFY2(!w->windowTitle().trimmed().isEmpty(), qPrintable(w->objectName()));
            QCOMPARE(a->text(QAccessible::Name), w->windowTitle());
        }
        TfrmCalendario picker(frmTurni);
        QCOMPARE(QAccessible::queryAccessibleInterface(&picker)->role(), QAccessible::Dialog);
        QCOMPARE(QAccessible::queryAccessibleInterface(child(frmOrari, "shpInfo"))->role(), QAccessible::Client);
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

    // Return imports the day chosen in the date picker, as "Importa" does,
    // and on a focused button presses only that one.
    void returnInTheDatePicker_data()
    {
        // clang-format off
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("written");
        QTest::newRow("a day, the next one chosen") << "qt_calendar_calendarview" << "06/03/2025";
        QTest::newRow("Importa") << "btnImportaData" << "05/03/2025";
        QTest::newRow("Annulla") << "btnAnnulla" << "01/01/2000";
        // clang-format on
    }
    void returnInTheDatePicker()
    {
        QFETCH(QString, focus);
        QFETCH(QString, written);
        Program::setTodayForTests(QDate(2025, 3, 5));
        QWidget owner;
        auto* target = new QLineEdit(QStringLiteral("01/01/2000"), &owner);
        target->setObjectName(QStringLiteral("txtData"));
        bool closed = false;
        TestSupport::onNextModal([&](QWidget* dialog) {
            activate(dialog);
            QCOMPARE(focusName(), QStringLiteral("qt_calendar_calendarview"));
            for (int presses = 0; focusName() != focus && presses < 10; ++presses)
                press(Qt::Key_Tab);
            if (focus == QLatin1String("qt_calendar_calendarview"))
                press(Qt::Key_Right);
            press(Qt::Key_Return);
            closed = !dialog->isVisible();
            if (!closed)
                dialog->close();  // fail below, not hang here
        });
        TfrmCalendario::open(&owner, QStringLiteral("turni"));
        QVERIFY(closed);
        QCOMPARE(target->text(), written);
    }

    // Tab reaches the month arrows and the month and year buttons after the
    // days, and each does its work by keys; the chosen day follows the month
    // shown.
    void datePickerMonthAndYearByKeys()
    {
        Program::setTodayForTests(QDate(2025, 3, 5));
        QWidget owner;
        auto* target = new QLineEdit(&owner);
        target->setObjectName(QStringLiteral("txtData"));
        const QStringList circle{"Mese precedente", "marzo",   "2025",           "Mese successivo",
                                 "Importa",         "Annulla", "Giorni del mese"};
        QStringList stops;
        TestSupport::onNextModal([&stops, &circle](QWidget* dialog) {
            activate(dialog);
            for (int i = 0; i < 7; ++i) {
                press(Qt::Key_Tab);
                stops << nameOf(QApplication::focusWidget());
            }
            if (stops != circle) {
                dialog->close();  // fail below
                return;
            }
            press(Qt::Key_Tab);
            press(Qt::Key_Return);  // the month before
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            press(Qt::Key_Return);  // the year, in its edit
            QCOMPARE(focusName(), QStringLiteral("qt_calendar_yearedit"));
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2027"));
            press(Qt::Key_Return);
            for (int presses = 0; focusName() != QLatin1String("btnImportaData") && presses < 10; ++presses)
                press(Qt::Key_Tab);
            press(Qt::Key_Return);
            if (dialog->isVisible())
                dialog->close();  // fail below, not hang here
        });
        TfrmCalendario::open(&owner, QStringLiteral("turni"));
        QCOMPARE(stops, circle);
        QCOMPARE(target->text(), QStringLiteral("05/02/2027"));
    }

    // The year typed in the year edit, or left as it was by Escape: the focus
    // goes back to the days, so that the next Return imports the day chosen
    // in that year and turns no month.
    void datePickerYearBackToTheDays_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("written");
        QTest::newRow("Return") << int(Qt::Key_Return) << "13/12/2030";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "13/12/2025";
        // clang-format on
    }
    void datePickerYearBackToTheDays()
    {
        QFETCH(int, key);
        QFETCH(QString, written);
        Program::setTodayForTests(QDate(2025, 12, 13));
        QWidget owner;
        auto* target = new QLineEdit(&owner);
        target->setObjectName(QStringLiteral("txtData"));
        QString focusAfterYear;
        TestSupport::onNextModal([&](QWidget* dialog) {
            const auto closeAnyway = qScopeGuard([dialog] { dialog->close(); });  // fail below, not hang here
            QVERIFY(takesTheKeys(dialog));
            for (int presses = 0; focusName() != QLatin1String("qt_calendar_yearbutton") && presses < 10; ++presses)
                press(Qt::Key_Tab);
            press(Qt::Key_Space);
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2030"));
            press(Qt::Key(key));
            focusAfterYear = focusName();
            press(Qt::Key_Return);
        });
        TfrmCalendario::open(&owner, QStringLiteral("turni"));
        QCOMPARE(focusAfterYear, QStringLiteral("qt_calendar_calendarview"));
        QCOMPARE(target->text(), written);
    }

    // The year edit turns only to a year that the year menu would open: four
    // digits (the edit holds no more). Any other is refused with the year
    // menu's message, however the edit closes, and the month shown stays, so
    // that the next Return imports the day chosen before.
    void datePickerTakesOnlyAYearOfFourDigits_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("refused");
        const QString kept = QStringLiteral("13/12/2025");
        QTest::newRow("0") << "0" << "Return" << kept << true;
        QTest::newRow("30") << "30" << "Return" << kept << true;
        QTest::newRow("202") << "202" << "Return" << kept << true;
        QTest::newRow("nothing") << "" << "Return" << kept << true;
        QTest::newRow("-5") << "-5" << "Return" << kept << true;
        QTest::newRow("0000") << "0000" << "Return" << kept << true;
        QTest::newRow("0, Enter") << "0" << "Enter" << kept << true;
        QTest::newRow("0, Tab") << "0" << "Tab" << kept << true;
        QTest::newRow("0, a click on the days") << "0" << "click" << kept << true;
        QTest::newRow("30, a click on the days") << "30" << "click" << kept << true;
        QTest::newRow("0, Escape") << "0" << "Escape" << kept << false;
        QTest::newRow("0030") << "0030" << "Return" << "13/12/0030" << false;
        QTest::newRow("0001") << "0001" << "Return" << "13/12/0001" << false;
        QTest::newRow("2031") << "2031" << "Return" << "13/12/2031" << false;
        QTest::newRow("99999, the fifth digit left out") << "99999" << "Return" << "13/12/9999" << false;
        // clang-format on
    }
    void datePickerTakesOnlyAYearOfFourDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, closing);
        QFETCH(QString, written);
        QFETCH(bool, refused);
        Program::setTodayForTests(QDate(2025, 12, 13));
        QWidget owner;
        auto* target = new QLineEdit(&owner);
        target->setObjectName(QStringLiteral("txtData"));
        QString pageAfterYear;
        TestSupport::onNextModal([&](QWidget* dialog) {
            const auto closeAnyway = qScopeGuard([dialog] { dialog->close(); });  // fail below, not hang here
            QVERIFY(takesTheKeys(dialog));
            auto* calendar = dialog->findChild<QCalendarWidget*>();
            for (int presses = 0; focusName() != QLatin1String("qt_calendar_yearbutton") && presses < 10; ++presses)
                press(Qt::Key_Tab);
            press(Qt::Key_Space);
            QCOMPARE(focusName(), QStringLiteral("qt_calendar_yearedit"));
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_Delete);
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QWidget* days = child(dialog, "qt_calendar_calendarview");
            if (closing == QLatin1String("click")) {
                QTest::mouseClick(days->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")), Qt::LeftButton,
                                  {}, QPoint(2, 2));
            } else {
                const QHash<QString, Qt::Key> keys{{QStringLiteral("Return"), Qt::Key_Return},
                                                   {QStringLiteral("Enter"), Qt::Key_Enter},
                                                   {QStringLiteral("Tab"), Qt::Key_Tab},
                                                   {QStringLiteral("Escape"), Qt::Key_Escape}};
                press(keys.value(closing));
            }
            QCoreApplication::processEvents();  // the message, once the edit has closed
            pageAfterYear = QStringLiteral("%1/%2").arg(calendar->monthShown()).arg(calendar->yearShown());
            days->setFocus(Qt::OtherFocusReason);
            press(Qt::Key_Return);
        });
        TfrmCalendario::open(&owner, QStringLiteral("turni"));
        if (refused) {
            QCOMPARE(pageAfterYear, QStringLiteral("12/2025"));
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown().at(0).kind, Messages::Kind::Warning);
            QCOMPARE(Messages::shown().at(0).text,
                     QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        } else {
            QVERIFY(Messages::shown().isEmpty());
        }
        QCOMPARE(target->text(), written);
    }

    // A day is named with its month and year, wherever it stands: the chosen
    // one, the month before's and the next year's in the first and last
    // weeks, and those that the focus moves to. Also where a screen reader
    // is listening as the picker is made, when Qt asks for the days' table
    // while the calendar is being built: only on a real screen with the
    // accessibility bus up (CTest's test_desktop_screen_reader runs this
    // test so).
    void datePickerDayNames_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("no screen reader") << false;
        QTest::newRow("a screen reader listening") << true;
    }
    void datePickerDayNames()
    {
        QFETCH(bool, listening);
        if (listening && !qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            QSKIP("no accessibility bus here: see tests/support/screen_reader_bus.sh");
        if (listening)
            QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
        Program::setTodayForTests(QDate(2030, 12, 13));
        TfrmCalendario picker(nullptr);
        picker.show();
        QVERIFY(takesTheKeys(&picker));
        QWidget* days = child(&picker, "qt_calendar_calendarview");
        QCOMPARE(focusName(), QStringLiteral("qt_calendar_calendarview"));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(days);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleInterface* chosen = table->focusChild();
        QVERIFY(chosen);
        QCOMPARE(chosen->text(QAccessible::Name), QStringLiteral("venerdì 13 dicembre 2030"));
        QCOMPARE(chosen->role(), QAccessible::Cell);
        QVERIFY(chosen->state().selected);
        QVERIFY(chosen->state().focused);
        QAccessibleTableInterface* cells = table->tableInterface();
        QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("lunedì 25 novembre 2030"));
        QCOMPARE(cells->cellAt(6, 6)->text(QAccessible::Name), QStringLiteral("domenica 5 gennaio 2031"));
        QCOMPARE(table->indexOfChild(chosen), table->indexOfChild(cells->cellAt(3, 4)));
        // Numbered as Qt numbers the cells of a table view like the days',
        // which is how the view reports its focus to a screen reader.
        QStandardItemModel sevenBySeven(7, 7);
        QTableView like;
        like.setModel(&sevenBySeven);
        like.verticalHeader()->hide();
        like.horizontalHeader()->hide();
        QAccessibleInterface* qtTable = QAccessible::queryAccessibleInterface(&like);
        QCOMPARE(table->childCount(), qtTable->childCount());
        QCOMPARE(table->indexOfChild(chosen), qtTable->indexOfChild(qtTable->tableInterface()->cellAt(3, 4)));

        // The focus moved by keys, to the next day and to the next month.
        press(Qt::Key_Right);
        QCOMPARE(table->focusChild()->text(QAccessible::Name), QStringLiteral("sabato 14 dicembre 2030"));
        press(Qt::Key_PageDown);
        QCOMPARE(table->focusChild()->text(QAccessible::Name), QStringLiteral("martedì 14 gennaio 2031"));
    }

    // A button with the focus shows it: also the window's default button,
    // which the style draws alike focused or not, and the date picker's
    // arrows, which draw no focus of their own.
    void focusShows_data()
    {
        // clang-format off
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("credits, Chiudi") << "frmSplash" << "btnChiudi";
        QTest::newRow("expiring contracts, Trova") << "frmDaRinnovare" << "btnTrova";
        QTest::newRow("date picker, month before") << "frmCalendario" << "qt_calendar_prevmonth";
        QTest::newRow("date picker, month after") << "frmCalendario" << "qt_calendar_nextmonth";
        // clang-format on
    }
    void focusShows()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        TestSupport::ProgramFolder folder;
        std::unique_ptr<QDialog> dialog;
        if (window == QLatin1String("frmSplash"))
            dialog = std::make_unique<TfrmSplash>(frmAvvio);
        else if (window == QLatin1String("frmDaRinnovare"))
            dialog = std::make_unique<TfrmDaRinnovare>(frmIstruttori);
        else
            dialog = std::make_unique<TfrmCalendario>(frmTurni);
        dialog->show();
        activate(dialog.get());
        QWidget* b = child(dialog.get(), qPrintable(button));
        for (int presses = 0; !b->hasFocus() && presses < 10; ++presses)
            press(Qt::Key_Tab);
        QVERIFY(b->hasFocus());
        const QImage focused = b->grab().toImage();
        press(Qt::Key_Tab);
        QVERIFY(!b->hasFocus());
        if (auto* push = qobject_cast<QPushButton*>(b))
            QVERIFY(push->isDefault());
        QVERIFY(b->grab().toImage() != focused);
    }

    // In each of the eight lists, entered by Tab from the find button: the
    // line that a screen reader is told has the focus is the chosen one, the
    // keys choose from there, and Return applies the chosen line.
    void listLineByKeys_data()
    {
        // clang-format off
        QTest::addColumn<bool>("unchoose");  // Ctrl+Space first: no line chosen
        QTest::addColumn<int>("downs");      // Down pressed before that
        QTest::addColumn<int>("key");        // 0: none
        QTest::addColumn<int>("chosen");
        QTest::newRow("Tab alone") << false << 0 << 0 << 0;
        QTest::newRow("Up") << false << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("Home") << false << 0 << int(Qt::Key_Home) << 0;
        QTest::newRow("Page Up") << false << 0 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("Down") << false << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("Up, none chosen") << true << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("Home, none chosen") << true << 0 << int(Qt::Key_Home) << 0;
        QTest::newRow("Page Up, none chosen") << true << 0 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("Down, none chosen") << true << 0 << int(Qt::Key_Down) << 0;
        QTest::newRow("End, none chosen") << true << 0 << int(Qt::Key_End) << 1;
        QTest::newRow("End on the last line, none chosen") << true << 1 << int(Qt::Key_End) << 1;
        QTest::newRow("Page Down on the last line, none chosen") << true << 1 << int(Qt::Key_PageDown) << 1;
        // clang-format on
    }
    void listLineByKeys()
    {
        QFETCH(bool, unchoose);
        QFETCH(int, downs);
        QFETCH(int, key);
        QFETCH(int, chosen);
        TestSupport::ProgramFolder folder;
        appendListRecords(folder);
        const QString name = chosen == 0 ? QStringLiteral("Alfa") : QStringLiteral("Beta");
        struct List {
            QWidget* opener;
            const char* button;
            const char* target;  // the opener's field that the chosen line fills
        };
        const List lists[] = {
            {frmOrari, "btnTrova", "txtNome"},
            {frmTurni, "impNome", "txtNome"},
            {frmSettimanale, "impNome", "txtNome"},
            {frmIstruttori, "cmdTrova", "txtCognome"},
            {frmTurni, "impLavoratore01", "txtLavoratore01"},
            {frmTurni, "btnTrova", "txtNome"},
            {frmSettimanale, "btnTrova", "txtNome"},
            {frmIstruttori, "cmdScaduti", "txtCognome"},
        };
        for (const List& l : lists) {
            const QString where = l.opener->objectName() + QLatin1Char('.') + QLatin1String(l.button);
            auto* target = l.opener->findChild<QLineEdit*>(QLatin1String(l.target));
            target->clear();
            bool closed = false;
            TestSupport::onNextModal([&](QWidget* dialog) {
                const auto closeAnyway = qScopeGuard([dialog] { dialog->close(); });  // fail below, not hang here
                QVERIFY(takesTheKeys(dialog));
                if (auto* cerca = dialog->findChild<QPushButton*>(QStringLiteral("btnCerca")))
                    cerca->click();
                press(Qt::Key_Tab);  // from the find box to "Trova"
                press(Qt::Key_Tab);
                checkListFocus(dialog, unchoose, downs, key, chosen);
                press(Qt::Key_Return);
                closed = !dialog->isVisible();
            });
            qobject_cast<QAbstractButton*>(child(l.opener, l.button))->click();
            QVERIFY2(closed, qPrintable(where));
            QVERIFY2(target->text().startsWith(name), qPrintable(where + QStringLiteral(": ") + target->text()));
        }
    }

    // From the login to a saved timetable and back to the main menu, with
    // keys only.
    void keyboardOnlyRoad()
    {
        TestSupport::ProgramFolder folder;
        folder.installStore();
        frmPassword->show();
        activate(frmPassword);
        QCOMPARE(focusName(), QStringLiteral("txtPassword"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bravomelograno"));
        press(Qt::Key_Return);
        QVERIFY(frmAvvio->isVisible());

        // The first working area has the focus; Tab moves to the next.
        activate(frmAvvio);
        QCOMPARE(focusName(), QStringLiteral("btnAnagrafica"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("btnOrari"));
        press(Qt::Key_Return);
        QVERIFY(frmOrari->isVisible());
        QVERIFY(!frmAvvio->isVisible());

        activate(frmOrari);
        QCOMPARE(focusName(), QStringLiteral("txtNome"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Turno del mattino"));
        // Tab runs through the 41 fields, then on to the tools: New,
        // Duplicate, Save.
        int presses = 0;
        while (focusName() != QLatin1String("btnSalva") && presses < 60) {
            press(Qt::Key_Tab);
            ++presses;
        }
        QCOMPARE(presses, 43);
        press(Qt::Key_Return);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().first().text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
        QCOMPARE(TestSupport::readRecord(folder.path("Orari.pro"), TSchedaOrario, 1).text("Nome"),
                 QStringLiteral("Turno del mattino"));

        // Space presses a tool as Return does: Exit leaves the editor.
        while (focusName() != QLatin1String("btnEsci") && presses < 60) {
            press(Qt::Key_Tab);
            ++presses;
        }
        press(Qt::Key_Space);
        QVERIFY(!frmOrari->isVisible());
        QVERIFY(frmAvvio->isVisible());
        activate(frmAvvio);
        QCOMPARE(focusName(), QStringLiteral("btnOrari"));
    }

    // Escape closes a dialog as its "Chiudi" or "Annulla" does, whatever
    // holds the focus: also an edit that takes only digits.
    void escapeCancels_data()
    {
        // clang-format off
        QTest::addColumn<QString>("opener");  // the editor's button
        QTest::addColumn<QString>("focus");   // the dialog's control that has the focus
        QTest::newRow("VAT number") << "btnIva" << "txtPartitaIva";
        QTest::newRow("tax code") << "btnCodFisc" << "txtCodFisc";
        QTest::newRow("card number") << "btnCarta" << "txtNumero";
        QTest::newRow("IBAN") << "btnIban" << "txtIban";
        QTest::newRow("date picker") << "impData" << "qt_calendar_calendarview";
        QTest::newRow("attachments, a description") << "btnAllega" << "txtDesc02";
        QTest::newRow("attachments, a clear icon") << "btnAllega" << "imgCancella01";
        // clang-format on
    }
    void escapeCancels()
    {
        QFETCH(QString, opener);
        QFETCH(QString, focus);
        QWidget* editor = opener.startsWith(QLatin1String("btn")) && opener != QLatin1String("btnAllega")
                              ? static_cast<QWidget*>(frmIstruttori)
                              : static_cast<QWidget*>(frmTurni);
        editor->show();
        auto* button = editor->findChild<QAbstractButton*>(opener);
        frmTurni->findChild<QLabel*>(QStringLiteral("lblFile01"))->setText(QStringLiteral("/tmp/prima.pdf"));
        bool closedByEscape = false;
        TestSupport::onNextModal([&](QWidget* dialog) {
            activate(dialog);
            QWidget* target = dialog->findChild<QWidget*>(focus);
            target->setFocus(Qt::TabFocusReason);
            if (qobject_cast<QLineEdit*>(target))
                QTest::keyClicks(target, QStringLiteral("12a"));
            QTest::keyClick(target, Qt::Key_Escape);
            closedByEscape = !dialog->isVisible();
            if (!closedByEscape)
                dialog->close();  // fail below, not hang here
        });
        button->click();
        QVERIFY(closedByEscape);
        // Nothing came back: as "Annulla".
        QCOMPARE(frmTurni->findChild<QLabel*>(QStringLiteral("lblFile01"))->text(), QStringLiteral("/tmp/prima.pdf"));
        QVERIFY(Messages::shown().isEmpty());
        editor->hide();
    }

    void escapeLeavesThePasswordChange()
    {
        frmPassword->show();
        QTest::mouseClick(frmPassword->btnCambiaPassword, Qt::LeftButton);
        QVERIFY(frmCambiaPassword->isVisible());
        activate(frmCambiaPassword);
        frmCambiaPassword->txtPasswordNew->setFocus();
        QTest::keyClicks(frmCambiaPassword->txtPasswordNew, QStringLiteral("nuova"));
        press(Qt::Key_Escape);
        QVERIFY(!frmCambiaPassword->isVisible());  // as "Chiudi": back to the login
        QVERIFY(frmPassword->isVisible());
        QVERIFY(frmCambiaPassword->txtPasswordNew->text().isEmpty());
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
        // Every field can be reached in a 1024 x 600 screen, less the title
        // bar and a panel, and the status line stays in view all the while.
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
            QWidget* info = w->findChild<QWidget*>(QStringLiteral("shpInfo"));
            for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
                if (!e->isVisibleTo(w))
                    continue;
                e->setFocus(Qt::TabFocusReason);
                const QString where = w->objectName() + QLatin1Char('.') + e->objectName();
                QVERIFY2(wholeInView(e), qPrintable(where));
                QVERIFY2(wholeInView(info), qPrintable(where));
            }
            QVERIFY(page->horizontalScrollBar()->maximum() == 0);
            w->hide();
            w->setWindowState(Qt::WindowMaximized);
        }
        QVERIFY(editors >= 2);
    }

    void theWholeWeekShows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("allInView");
        // Maximised on a 1366 x 768 and a 1024 x 600 screen, less the title bar.
        QTest::newRow("1366x768") << QSize(1366, 740) << true;
        QTest::newRow("1024x600") << QSize(1024, 572) << false;
    }

    void theWholeWeekShows()
    {
        // The two times and the seven days without scrolling sideways, each
        // day's cells on the rows of their times.
        QFETCH(QSize, size);
        QFETCH(bool, allInView);
        frmSettimanale->setWindowState(Qt::WindowNoState);
        frmSettimanale->show();
        frmSettimanale->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(frmSettimanale));
        QApplication::processEvents();  // the layout follows the new size
        const auto* grid = frmSettimanale->findChild<QScrollArea*>(QStringLiteral("scrGriglia"));
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        if (allInView) {
            for (const char* heading :
                 {"shpDalle", "shpAlle", "shpLun", "shpMar", "shpMer", "shpGio", "shpVen", "shpSab", "shpDom"})
                QVERIFY2(wholeInView(frmSettimanale->findChild<QWidget*>(QLatin1String(heading))), heading);
            for (const char* cell : {"txtInizio12", "txtDom12", "txtDom01"})
                QVERIFY2(wholeInView(frmSettimanale->findChild<QWidget*>(QLatin1String(cell))), cell);
        }
        const auto top = [](const QString& name) {
            const QWidget* w = frmSettimanale->findChild<QWidget*>(name);
            return w->mapTo(frmSettimanale, QPoint(0, 0)).y();
        };
        for (int k = 1; k <= 12; ++k) {
            const QString slot = TextRules::two(k);
            QCOMPARE(top(QStringLiteral("txtLun") + slot), top(QStringLiteral("txtInizio") + slot));
            QCOMPARE(top(QStringLiteral("txtDom") + slot), top(QStringLiteral("txtFine") + slot));
        }
        frmSettimanale->hide();
        frmSettimanale->setWindowState(Qt::WindowMaximized);
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
