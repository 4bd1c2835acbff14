// A window under a modal dialog takes nothing from an assistive tool, which
// acts through the controls' accessible interfaces as a screen reader's
// bridge does; the dialog itself, and a window opened from it, still do.
// What the window held is as it was once the dialog is gone, and with no
// dialog up every interface that Qt offers reaches the tool.
#include "base/control_text.h"
#include "base/desktop.h"
#include "base/messages.h"
#include "common/controls/clickable_label.h"
#include "common/controls/key_handler.h"
#include "common/editor/calendario.h"
#include "common/export/export_model.h"
#include "common/export/export_progress.h"
#include "common/export/export_window.h"
#include "common/lists/list_window.h"
#include "daily/turni.h"
#include "daily/turni_record.h"
#include "personnel/identifier_dialogs.h"
#include "personnel/istruttori.h"
#include "personnel/istruttori_record.h"
#include "reports/report.h"
#include "reports/report_printer.h"
#include "reports/report_templates.h"
#include "support/testsupport.h"
#include "timetables/exp_orari.h"
#include "timetables/orari.h"
#include "timetables/orari_record.h"
#include "timetables/trova_orari.h"

#include <QAccessible>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStringListModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
enum class Dialog { ExportQuestion, ExportProgress, Message, DatePicker, Check, Preview };
enum class Way { Press, PressPicture, Write, Insert, Caret, Select, Focus, Cell, Row, Value };
}
Q_DECLARE_METATYPE(Dialog)
Q_DECLARE_METATYPE(Way)

namespace {
QAccessibleInterface* a11y(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

// Presses a control as a screen reader does; false when it offers no press.
bool press(QWidget* control)
{
    QAccessibleInterface* a = a11y(control);
    if (!a || !a->actionInterface())
        return false;
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// A window of every kind of control an assistive tool acts on, counting the
// presses of its button and its clickable picture. Its edit is guarded, as
// every field of the program's windows is.
class Probe : public QWidget {
public:
    Probe()
        : button(new QToolButton(this)),
          picture(new ClickableLabel(this)),
          edit(new QLineEdit(QStringLiteral("prima"), this)),
          table(new QTableWidget(3, 2, this)),
          slider(new QSlider(Qt::Horizontal, this))
    {
        setWindowTitle(QStringLiteral("Sotto"));
        button->setText(QStringLiteral("Prova"));
        picture->setText(QStringLiteral("Immagine"));
        edit->setObjectName(QStringLiteral("txtProva"));
        KeyHandler::inputRule(edit, {KeyHandler::InputRule::AnyKey});
        table->setObjectName(QStringLiteral("grdProva"));
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                table->setItem(r, c, new QTableWidgetItem(QStringLiteral("cella %1 %2").arg(r).arg(c)));
        slider->setRange(0, 10);
        slider->setValue(3);
        auto* layout = new QHBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(picture), static_cast<QWidget*>(edit),
                           static_cast<QWidget*>(table), static_cast<QWidget*>(slider)})
            layout->addWidget(w);
        connect(button, &QToolButton::clicked, this, [this] { ++presses; });
        connect(picture, &ClickableLabel::clicked, this, [this] { ++presses; });
    }

    QToolButton* button;
    ClickableLabel* picture;
    QLineEdit* edit;
    QTableWidget* table;
    QSlider* slider;
    int presses = 0;
};

// One act of an assistive tool on the probe; false when the interface it
// needs is missing.
bool act(Probe& p, Way way)
{
    QAccessibleInterface* edit = a11y(p.edit);
    QAccessibleInterface* table = a11y(p.table);
    switch (way) {
    case Way::Press: return press(p.button);
    case Way::PressPicture: return press(p.picture);
    case Way::Write: edit->setText(QAccessible::Value, QStringLiteral("scritto")); return true;
    case Way::Insert:
        if (!edit->editableTextInterface())
            return false;
        edit->editableTextInterface()->insertText(0, QStringLiteral("in"));
        return true;
    case Way::Caret:
        if (!edit->textInterface())
            return false;
        edit->textInterface()->setCursorPosition(1);
        return true;
    case Way::Select:
        if (!edit->textInterface())
            return false;
        edit->textInterface()->addSelection(0, 2);
        return true;
    case Way::Focus:
        if (!edit->actionInterface())
            return false;
        edit->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        return true;
    case Way::Cell:
        if (!table->tableInterface() || !table->tableInterface()->cellAt(0, 0))
            return false;
        table->tableInterface()->cellAt(0, 0)->setText(QAccessible::Value, QStringLiteral("scritta"));
        return true;
    case Way::Row:
        if (!table->tableInterface())
            return false;
        table->tableInterface()->selectRow(2);
        return true;
    case Way::Value:
        if (!a11y(p.slider)->valueInterface())
            return false;
        a11y(p.slider)->valueInterface()->setCurrentValue(7);
        return true;
    }
    return false;
}

// What the act changes.
QVariant observe(const Probe& p, Way way)
{
    switch (way) {
    case Way::Press:
    case Way::PressPicture: return p.presses;
    case Way::Write:
    case Way::Insert: return p.edit->text();
    case Way::Caret: return p.edit->cursorPosition();
    case Way::Select: return p.edit->selectedText();
    case Way::Focus: return p.focusWidget() ? p.focusWidget()->objectName() : QString();
    case Way::Cell: return p.table->item(0, 0)->text();
    case Way::Row: return QVariant::fromValue(p.table->selectionModel()->selectedRows().size());
    case Way::Value: return p.slider->value();
    }
    return {};
}

// Presses one of the dialog's own controls as a screen reader does and waits
// for the dialog to go; one that stays is closed, and the answer is false.
bool closesThrough(QWidget* modal, QWidget* control)
{
    QPointer<QWidget> dialog(modal);
    press(control);
    if (QTest::qWaitFor([&dialog] { return !dialog || !dialog->isVisible(); }))
        return true;
    if (auto* d = qobject_cast<QDialog*>(dialog.data()))
        d->reject();
    return false;
}

QWidget* previewClose(QWidget* preview)
{
    auto* toolbar = preview->findChild<QToolBar*>();
    auto* close = preview->findChild<QAction*>(QStringLiteral("actChiudi"));
    return toolbar && close ? toolbar->widgetForAction(close) : nullptr;
}

QToolButton* tool(QWidget* w, const char* name) { return w->findChild<QToolButton*>(QString::fromLatin1(name)); }

// One record: the export writes one block, and its progress advances once.
void appendEmptyRecord(const QString& path, const RecordSchema& schema)
{
    TestSupport::appendRecords(path, schema, QList<TestSupport::Fields>(1));
}

// The export of the timetables from a window that the probe owns; the
// question shows, or the progress, whichever `dialog` names.
bool exportOverProbe(Dialog dialog, QWidget* probe, const std::function<void(QWidget*)>& whileUp)
{
    TestSupport::ProgramFolder folder;
    appendEmptyRecord(folder.path(Orari::fileName()), TSchedaOrario);
    TfrmExpOrari window(probe);
    window.show();
    bool closed = false;
    if (dialog == Dialog::ExportQuestion) {
        TestSupport::onNextModal([&](QWidget* question) {
            whileUp(question);
            closed = closesThrough(question, qobject_cast<QMessageBox*>(question)->button(QMessageBox::No));
        });
    } else {
        Messages::startRecording();  // Yes to the export, No to opening the file
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        ExportProgress::setAdvanceHookForTests([&](ExportProgress* progress) {
            if (closed)
                return;
            closed = true;     // by itself, once the export ends
            progress->show();  // at once: no wait for its delay
            whileUp(progress);
        });
    }
    QTest::mouseClick(tool(&window, "cmdEsporta"), Qt::LeftButton);
    Messages::stopRecording();
    return closed;
}

// Opens the dialog over the probe (owned by it, or by a window that it
// owns), runs `whileUp` once the dialog is up, then closes the dialog
// through one of its own controls pressed as a screen reader does. False
// when that press left the dialog open.
bool overProbe(Dialog dialog, QWidget* probe, const std::function<void(QWidget*)>& whileUp)
{
    if (dialog == Dialog::ExportQuestion || dialog == Dialog::ExportProgress)
        return exportOverProbe(dialog, probe, whileUp);
    bool closed = false;
    TestSupport::onNextModal([&](QWidget* modal) {
        whileUp(modal);
        QWidget* own = nullptr;
        switch (dialog) {
        case Dialog::Message: own = qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok); break;
        case Dialog::DatePicker: own = modal->findChild<QPushButton*>(QStringLiteral("btnAnnulla")); break;
        case Dialog::Check: own = modal->findChild<QPushButton*>(QStringLiteral("btnChiudi")); break;
        default: own = previewClose(modal); break;
        }
        closed = closesThrough(modal, own);
    });
    switch (dialog) {
    case Dialog::Message: Messages::plain(probe, QStringLiteral("Un messaggio.")); break;
    case Dialog::DatePicker: TfrmCalendario::open(probe, QStringLiteral("turni")); break;
    case Dialog::Check: TfrmPartitaIva::open(probe, QString()); break;
    default: {
        Report report = ReportTemplates::orarioDiLavoro();
        report.prepare();
        ReportPrinter::preview(report, probe);
    }
    }
    return closed;
}

// The three editors with an export, each over its archive.
enum class Archive { Timetables, Personnel, Daily };
struct Editor {
    std::unique_ptr<QWidget> window;
    const char* tool;
    QString exportForm;
};
Editor editorOver(Archive archive, const TestSupport::ProgramFolder& folder)
{
    switch (archive) {
    case Archive::Timetables:
        appendEmptyRecord(folder.path(Orari::fileName()), TSchedaOrario);
        return {std::make_unique<TfrmOrari>(), "btnEsporta", QStringLiteral("frmExpOrari")};
    case Archive::Personnel:
        appendEmptyRecord(folder.path(Dipendenti::fileName()), TSchedaLavoratore);
        return {std::make_unique<TfrmIstruttori>(), "cmdEsporta", QStringLiteral("frmExpIstruttori")};
    case Archive::Daily: {
        auto turni = std::make_unique<TfrmTurni>();
        turni->lblFile->setText(folder.path(QStringLiteral("2026.ore")));
        appendEmptyRecord(turni->archivePath(), TSchedaTurni);
        return {std::move(turni), "btnEsporta", QStringLiteral("frmExpTurni")};
    }
    }
    return {};
}
}
Q_DECLARE_METATYPE(Archive)

class TestModalGuard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Desktop::setUp(); }
    void cleanup() { TestSupport::resetSeams(); }

    // Under each modal dialog, each act of an assistive tool on the window
    // under it changes nothing there, nor once the dialog is gone; the
    // dialog's own control closes it; then the same act reaches the window.
    // A cell's text and a value are set by Qt's own interfaces without
    // asking the control's state, which is all that public means can
    // change: those are not refused. A field's caret and selection are put
    // back by its guard.
    void nothingReachesTheWindowUnder_data()
    {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<Way>("way");
        const QList<QPair<const char*, Dialog>> dialogs = {
            {"export question", Dialog::ExportQuestion},
            {"export progress", Dialog::ExportProgress},
            {"message", Dialog::Message},
            {"date picker", Dialog::DatePicker},
            {"check", Dialog::Check},
            {"preview", Dialog::Preview},
        };
        const QList<QPair<const char*, Way>> ways = {
            {"press a button", Way::Press}, {"press a picture", Way::PressPicture},
            {"set text", Way::Write},       {"insert text", Way::Insert},
            {"move the caret", Way::Caret}, {"select text", Way::Select},
            {"take the focus", Way::Focus}, {"set a cell", Way::Cell},
            {"select a row", Way::Row},     {"set a value", Way::Value},
        };
        for (const auto& [dialogName, dialog] : dialogs)
            for (const auto& [wayName, way] : ways)
                QTest::addRow("%s, %s", dialogName, wayName) << dialog << way;
    }
    void nothingReachesTheWindowUnder()
    {
        QFETCH(Dialog, dialog);
        QFETCH(Way, way);
        Probe probe;
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        probe.table->setFocus();
        const QVariant before = observe(probe, way);

        bool acted = false;
        QVariant under;
        const bool ownControlWorks = overProbe(dialog, &probe, [&](QWidget*) {
            acted = act(probe, way);
            under = observe(probe, way);
        });
        QVERIFY(acted);
        QVERIFY(ownControlWorks);
        // A bare QTableWidget's cell and a QSlider's value are set by Qt's
        // interface whatever the control's state.
        const bool unrefused = way == Way::Cell || way == Way::Value;
        const char* why =
            "set by Qt's interface whatever the control's state; the program's only editable cells (the export's "
            "grid) refuse through ExportModel::flags, and it has no slider; its one spin box is the year edit "
            "inside the date picker's QCalendarWidget, not refused";
        // The window holds no focus while it is disabled.
        if (way != Way::Focus) {
            if (unrefused)
                QEXPECT_FAIL("", why, Continue);
            QCOMPARE(under, before);
        }
        if (unrefused)
            QEXPECT_FAIL("", why, Continue);
        QCOMPARE(observe(probe, way), before);

        QVERIFY(act(probe, way));
        QVERIFY(observe(probe, way) != before);
    }

    // Under the dialog a field keeps a selection made backwards as it was,
    // its caret at the start, and the program's own write still moves the
    // caret, in a second field.
    void theCaretUnderTheDialog()
    {
        Probe probe;
        auto* written = new QLineEdit(&probe);
        KeyHandler::inputRule(written, {KeyHandler::InputRule::AnyKey});
        probe.layout()->addWidget(written);
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        probe.edit->setSelection(4, -3);
        written->setText(QStringLiteral("vecchio"));
        written->setCursorPosition(2);
        int selectedFrom = -1;
        int writtenCaret = -1;
        QVERIFY(overProbe(Dialog::Message, &probe, [&](QWidget*) {
            a11y(probe.edit)->textInterface()->setSelection(0, 0, 5);
            selectedFrom = probe.edit->cursorPosition();
            ControlText::set(written, QStringLiteral("nuovo"));
            writtenCaret = written->cursorPosition();
        }));
        QCOMPARE(selectedFrom, 1);
        QCOMPARE(probe.edit->selectedText(), QStringLiteral("rim"));
        QCOMPARE(probe.edit->cursorPosition(), 1);
        QCOMPARE(writtenCaret, 0);
        QCOMPARE(written->text(), QStringLiteral("nuovo"));
        QCOMPARE(written->cursorPosition(), 0);
    }

    // A window opened from the modal dialog is no window under it.
    void aWindowOfTheDialogTakesInput()
    {
        int presses = 0;
        bool written = false;
        TestSupport::onNextModal([&](QWidget* preview) {
            QWidget tools(preview, Qt::Tool);
            auto* button = new QToolButton(&tools);
            auto* edit = new QLineEdit(&tools);
            button->move(0, 40);
            connect(button, &QToolButton::clicked, &tools, [&presses] { ++presses; });
            tools.show();
            press(button);
            a11y(edit)->editableTextInterface()->insertText(0, QStringLiteral("scritto"));
            written = edit->text() == QLatin1String("scritto");
            closesThrough(preview, previewClose(preview));
        });
        Report report = ReportTemplates::orarioDiLavoro();
        report.prepare();
        ReportPrinter::preview(report, nullptr);
        QCOMPARE(presses, 1);
        QVERIFY(written);
    }

    // A screen reader's bridge walks from the application to the window
    // under the dialog: the same interfaces come back both ways. Once the
    // dialog is gone, the window's focus is told where it was, though the
    // window is not active.
    void walkedUnderTheDialog()
    {
        Probe probe;
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        probe.edit->setFocus();
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QAccessibleInterface* window = a11y(&probe);
        QAccessibleInterface* parent = nullptr;
        int index = -1;
        QVERIFY(overProbe(Dialog::Message, &probe, [&](QWidget*) {
            parent = window->parent();
            index = application->indexOfChild(window);
        }));
        QCOMPARE(parent, application);
        QCOMPARE(application->child(index), window);
        QAccessibleInterface* focus = window->focusChild();
        QCOMPARE(focus, a11y(probe.edit));
        QCOMPARE(focus->parent(), window);
    }

    // What the window held is as the program left it once the dialog is
    // gone: its focus, the controls that the program disabled before the
    // dialog or while it was up, those that it enabled (which refuse while
    // the dialog is up all the same), and its list's way of choosing. The
    // dialog itself keeps its enabled controls and its focus.
    void theWindowAsTheProgramLeftIt()
    {
        Probe probe;
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        probe.edit->setFocus();
        probe.slider->setEnabled(false);
        bool dialogUsable = false;
        bool enabledUnder = true;
        QVERIFY(overProbe(Dialog::Message, &probe, [&](QWidget* modal) {
            auto* ok = qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok);
            dialogUsable = modal->isEnabled() && ok->isEnabled() && modal->focusWidget() == ok;
            probe.button->setEnabled(false);
            probe.slider->setEnabled(true);
            enabledUnder = probe.slider->isEnabled();
        }));
        QVERIFY(dialogUsable);
        QVERIFY(!enabledUnder);
        QVERIFY(!probe.button->isEnabled());
        QVERIFY(probe.slider->isEnabled());
        QVERIFY(probe.isEnabled() && probe.edit->isEnabled() && probe.picture->isEnabled());
        QCOMPARE(probe.focusWidget(), probe.edit);
        QCOMPARE(probe.table->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // A dialog that gave the focus to one of its fields before it showed
    // opens with the focus there, though it is disabled with the window
    // that owns it a moment as it shows.
    void theDialogKeepsItsFocus()
    {
        Probe probe;
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QDialog dialog(&probe);
        auto* layout = new QHBoxLayout(&dialog);
        layout->addWidget(new QLineEdit(&dialog));
        auto* second = new QLineEdit(&dialog);
        layout->addWidget(second);
        second->setFocus();
        QWidget* focused = nullptr;
        QTimer::singleShot(0, &dialog, [&] {
            focused = dialog.focusWidget();
            dialog.reject();
        });
        dialog.exec();
        QCOMPARE(focused, second);
    }

    // With no dialog up, a result list offers a screen reader what Qt makes
    // for it, unchanged: its table and, from Qt 6.5, its selection, through
    // which the chosen line is read and another chosen.
    void aResultListAsQtOffersIt()
    {
        TestSupport::ProgramFolder folder;
        TestSupport::appendRecords(folder.path(Orari::fileName()), TSchedaOrario,
                                   QList<Record>{TestSupport::timetable(QStringLiteral("Estate")),
                                                 TestSupport::timetable(QStringLiteral("Inverno"))});
        TfrmTrovaOrari finder(nullptr);
        finder.show();
        finder.list().btnCercaClick();
        QListWidget* list = finder.list().lstRecords();
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(0);
        QAccessibleInterface* reader = a11y(list);
        QVERIFY(reader->tableInterface());
        QCOMPARE(reader->tableInterface()->selectedRows(), QList<int>{0});
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        QAccessibleSelectionInterface* selection = reader->selectionInterface();
        QVERIFY(selection);
        QCOMPARE(selection->selectedItemCount(), 1);
        QCOMPARE(selection->selectedItem(0)->text(QAccessible::Name), list->item(0)->text());
        QVERIFY(selection->select(reader->tableInterface()->cellAt(1, 0)));
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(1)});  // what the list applies
#endif
    }

    // A cell that its grid deleted with itself is gone for a screen reader
    // too: its id finds nothing, or an interface that answers as gone and
    // takes nothing, not touching the freed cell.
    void aCellGoneWithItsGrid()
    {
        QStringListModel model({QStringLiteral("cella")});
        auto grid = std::make_unique<QTableView>();
        grid->setModel(&model);
        QAccessibleInterface* cell = a11y(grid.get())->tableInterface()->cellAt(0, 0);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("cella"));
        const QAccessible::Id id = QAccessible::uniqueId(cell);

        grid.reset();
        if (QAccessibleInterface* gone = QAccessible::accessibleInterface(id)) {
            QVERIFY(!gone->isValid());
            QVERIFY(gone->text(QAccessible::Name).isEmpty());
            gone->setText(QAccessible::Value, QStringLiteral("scritta"));
        }
        QCOMPARE(model.stringList(), QStringList{QStringLiteral("cella")});
    }

    // While an export runs, the editor's own export tool pressed by an
    // assistive tool opens no second export window: one export is written.
    void oneExportUnderTheEditor_data()
    {
        QTest::addColumn<Archive>("archive");
        QTest::newRow("timetables") << Archive::Timetables;
        QTest::newRow("personnel") << Archive::Personnel;
        QTest::newRow("daily") << Archive::Daily;
    }
    void oneExportUnderTheEditor()
    {
        QFETCH(Archive, archive);
        TestSupport::ProgramFolder folder;
        const Editor editor = editorOver(archive, folder);
        editor.window->show();
        QToolButton* editorTool = tool(editor.window.get(), editor.tool);
        QVERIFY(editorTool);

        Messages::startRecording();  // Yes to the export, No to opening the file
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        QList<QPointer<QWidget>> exportWindows;
        QTimer watch;  // a second export window is counted and closed
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == editor.exportForm && !exportWindows.contains(modal)) {
                exportWindows << modal;
                if (exportWindows.size() > 1)
                    modal->close();
            }
        });
        watch.start();
        bool pressed = false;
        ExportProgress::setAdvanceHookForTests([&](ExportProgress*) {
            if (!pressed)
                pressed = press(editorTool);
        });
        TestSupport::onNextModal([](QWidget* exportWindow) {
            QTest::mouseClick(tool(exportWindow, "cmdEsporta"), Qt::LeftButton);
            exportWindow->close();
        });
        QTest::mouseClick(editorTool, Qt::LeftButton);
        watch.stop();

        QVERIFY(pressed);
        QCOMPARE(exportWindows.size(), 1);
        QCOMPARE(Messages::shown().size(), 2);
    }

    // A cell of the export's grid takes no text from an assistive tool while
    // the export's question is up, and takes it once the question is gone.
    void aCellOfTheExportUnderTheQuestion()
    {
        TestSupport::ProgramFolder folder;
        appendEmptyRecord(folder.path(Orari::fileName()), TSchedaOrario);
        TfrmExpOrari window(nullptr);
        window.show();
        const ExportModel* model = window.window().model();
        const int notes = model->columnCount() - 1;  // the one column typed into
        QAccessibleTableInterface* grid = a11y(window.findChild<QTableView*>())->tableInterface();
        QVERIFY(grid);
        const auto write = [&] { grid->cellAt(0, notes)->setText(QAccessible::Value, QStringLiteral("scritta")); };
        const auto cell = [&] { return model->data(model->index(0, notes)).toString(); };
        QString under = QStringLiteral("(no question)");
        TestSupport::onNextModal([&](QWidget* question) {
            write();
            under = cell();
            closesThrough(question, qobject_cast<QMessageBox*>(question)->button(QMessageBox::No));
        });
        QTest::mouseClick(tool(&window, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(under, QString());
        write();
        QCOMPARE(cell(), QStringLiteral("scritta"));
    }

    // "Esci" pressed by an assistive tool while the export's question is up
    // leaves the export window where it is.
    void exitUnderTheQuestion()
    {
        TestSupport::ProgramFolder folder;
        appendEmptyRecord(folder.path(Orari::fileName()), TSchedaOrario);
        TfrmExpOrari window(nullptr);
        window.show();
        bool answered = false;
        TestSupport::onNextModal([&](QWidget* question) {
            press(tool(&window, "cmdEsci"));
            answered = closesThrough(question, qobject_cast<QMessageBox*>(question)->button(QMessageBox::No));
        });
        QTest::mouseClick(tool(&window, "cmdEsporta"), Qt::LeftButton);
        QVERIFY(answered);
        QVERIFY(window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestModalGuard)
#include "test_modal_guard.moc"
