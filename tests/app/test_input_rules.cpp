#include "app/menu_registro.h"
#include "app/windows.h"
#include "base/control_text.h"
#include "base/messages.h"
#include "base/program.h"
#include "common/editor/allega_cartella.h"
#include "daily/turni.h"
#include "personnel/identifier_dialogs.h"
#include "personnel/istruttori.h"
#include "support/testsupport.h"
#include "timetables/orari.h"
#include "weekly/settimanale.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Every field with an input rule keeps it however text enters it: typed key
// by key, pasted (Ctrl+V, the context menu), dropped, or written by an
// assistive tool through the field's accessible interface.

namespace {
enum Way { Typed, CtrlV, MenuPaste, Dropped, ToolSet, ToolInsert, ToolReplace };
const char* const kWayNames[] =
    {"typed", "Ctrl+V", "pasted from the menu", "dropped", "set by a tool", "inserted by a tool", "replaced by a tool"};

// The window of a row: a long-lived one, or a check dialog made for it.
class RowWindow {
public:
    explicit RowWindow(const QString& name)
    {
        if (name == QLatin1String("frmMenuRegistro"))
            window_ = frmMenuRegistro;
        else if (name == QLatin1String("frmIstruttori"))
            window_ = frmIstruttori;
        else if (name == QLatin1String("frmOrari"))
            window_ = frmOrari;
        else if (name == QLatin1String("frmTurni"))
            window_ = frmTurni;
        else if (name == QLatin1String("frmSettimanale"))
            window_ = frmSettimanale;
        else if (name == QLatin1String("frmPartitaIva"))
            dialog_ = std::make_unique<TfrmPartitaIva>(nullptr);
        else if (name == QLatin1String("frmCodFisc"))
            dialog_ = std::make_unique<TfrmCodFisc>(nullptr);
        else if (name == QLatin1String("frmCarta"))
            dialog_ = std::make_unique<TfrmCarta>(nullptr);
        else if (name == QLatin1String("frmIban"))
            dialog_ = std::make_unique<TfrmIban>(nullptr);
        else if (name == QLatin1String("frmAllegaCartella"))
            dialog_ = std::make_unique<TfrmAllegaCartella>(frmOrari);
        if (dialog_)
            window_ = dialog_.get();
        window_->show();
        window_->activateWindow();
    }
    QWidget* get() const { return window_; }

private:
    std::unique_ptr<QDialog> dialog_;
    QWidget* window_ = nullptr;
};

QLineEdit* lineEditOf(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(field);
}

// The action of the edit's context menu that the standard key would run.
QAction* menuAction(QMenu* menu, QKeySequence::StandardKey key)
{
    const QString shortcut = QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->text().endsWith(shortcut))
            return a;
    return nullptr;
}

// The context menu's action run on the edit, as a user chooses it.
void fromMenu(QLineEdit* edit, QKeySequence::StandardKey key)
{
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QAction* action = menuAction(menu.get(), key);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
}

void drop(QLineEdit* edit, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(edit->rect().right() - 2, edit->rect().center().y());  // past the text: at its end
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &dropped);
}

// The text enters the field the given way, at the end of what it holds
// (the tool's replacement takes the place of all of it).
void enter(QWidget* field, Way way, const QString& text)
{
    QLineEdit* edit = lineEditOf(field);
    field->setFocus();
    edit->end(false);
    QAccessibleInterface* tool = QAccessible::queryAccessibleInterface(edit);
    switch (way) {
    case Typed: TestSupport::typeText(field, text); break;
    case CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case MenuPaste: {
        QGuiApplication::clipboard()->setText(text);
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QAction* paste = menuAction(menu.get(), QKeySequence::Paste);
        QVERIFY(paste || edit->isReadOnly());  // a read-only field's menu has none
        if (paste && paste->isEnabled())
            paste->trigger();
        break;
    }
    case Dropped: drop(edit, text); break;
    case ToolSet: tool->setText(QAccessible::Value, text); break;
    case ToolInsert: tool->editableTextInterface()->insertText(int(edit->text().size()), text); break;
    case ToolReplace: tool->editableTextInterface()->replaceText(0, int(edit->text().size()), text); break;
    }
}

struct FieldCase {
    const char* window;
    const char* field;
    QString start;    // what the program wrote before
    QString input;    // what enters
    QString typed;    // the field's text once the input is typed; null: keys open a picker
    QString entered;  // once it entered any other way
    bool ctrlVPasses;
};

// clang-format off
// Each field's own rule.
QList<FieldCase> fieldRules()
{
    const QString date = QStringLiteral("01/01/2026");
    return {
        {"frmMenuRegistro", "txtAnnoFatture", "", "../x", "", "", false},
        {"frmMenuRegistro", "txtAnnoSet", "", "2o26", "226", "226", false},
        {"frmIstruttori", "txtIva", "", "IT 0123-45", "012345", "012345", false},
        {"frmIstruttori", "txtCarta", "", "4111 1111-1111 1111", "4111111111111111", "4111111111111111", false},
        {"frmIstruttori", "txtPreavviso", "", "3 g", "3", "3", false},
        {"frmIstruttori", "txtTotale", "", "€ 1.250,50", "1250,50", "1250,50", false},
        {"frmIstruttori", "txtRata", "", "-12,5 euro", "12,5", "12,5", false},
        // A blank typed at either end never enters; one pasted inside the
        // text stays.
        {"frmIstruttori", "txtCodFisc", "", " rss mrà ", "RSSMRà", "RSS MRà", true},
        {"frmIstruttori", "txtSesso", "", "f", "F", "F", true},
        {"frmIstruttori", "txtProvNasc", "", "rm", "RM", "RM", true},
        {"frmIstruttori", "txtProvRes", "", "mi", "MI", "MI", true},
        {"frmIstruttori", "txtIban", "", " it60 x054 ", "IT60X054", "IT60 X054", true},
        {"frmIstruttori", "txtEmail", "", "  Anna@Posta.it ", "Anna@Posta.it", "Anna@Posta.it", true},
        // A free field keeps its maximum length.
        {"frmOrari", "txtInizio01", "", "14:00 circa", "14:00", "14:00", true},
        {"frmTurni", "txtData", date, "../x", QString(), date, false},
        {"frmSettimanale", "txtDataInizio", date, "31/02/2026", QString(), date, false},
        {"frmSettimanale", "txtDataFine", date, "", QString(), date, false},
        {"frmPartitaIva", "txtPartitaIva", "", "IT 12345670587", "12345670587", "12345670587", false},
        {"frmCodFisc", "txtCodFisc", "", " rssmra85t10a562s ", "RSSMRA85T10A562S", "RSSMRA85T10A562S", true},
        {"frmCarta", "txtNumero", "", "4111 1111-1111 1111", "4111111111111111", "4111111111111111", false},
        {"frmIban", "txtIban", "", " gb82 west ", "GB82WEST", "GB82 WEST", true},
        // An attachment's path comes from the file chooser alone.
        {"frmAllegaCartella", "txtFile01", "/doc/a.pdf", "../x", QString(), "/doc/a.pdf", false},
        {"frmAllegaCartella", "txtFile03", "", "/etc/passwd", QString(), "", false},
    };
}

// The rule acts first, then the length: what the rule leaves fits; past the
// limit what is left is cut, never inside a character.
QList<FieldCase> ruleBeforeLimit()
{
    return {
        {"frmIstruttori", "txtCodFisc", "", "  rssmra80a01h501u  ", "RSSMRA80A01H501U", "RSSMRA80A01H501U", true},
        {"frmIstruttori", "txtSesso", "", " m", "M", "M", true},
        {"frmIstruttori", "txtProvNasc", "", " rm ", "RM", "RM", true},
        {"frmIstruttori", "txtIva", "", "IT01234567890", "01234567890", "01234567890", false},
        {"frmIstruttori", "txtPreavviso", "", "1😀2", "12", "12", false},
        {"frmMenuRegistro", "txtAnnoFatture", "", " 2027", "2027", "2027", false},
        {"frmMenuRegistro", "txtAnnoSet", "", "2027 ", "2027", "2027", false},
        {"frmIstruttori", "txtProvRes", "", "1😀", "1", "1", true},
        {"frmIstruttori", "txtSesso", "", " fm", "F", "F", true},
        {"frmPartitaIva", "txtPartitaIva", "", "IT 012345678901", "01234567890", "01234567890", false},
        // An attachment's description holds 250 characters in the record.
        {"frmAllegaCartella", "txtDesc02", "", QString(251, u'd'), QString(250, u'd'), QString(250, u'd'), true},
    };
}

// What Windows-1252 cannot keep, and a tab or a line break, never enters;
// the code page's own letters and signs all do.
QList<FieldCase> whatRecordsKeep()
{
    return {
        {"frmIstruttori", "txtNome", "", "Ștefan", "tefan", "tefan", true},
        {"frmIstruttori", "txtCognome", "", "Łukasz", "ukasz", "ukasz", true},
        {"frmIstruttori", "txtCodFisc", "", "şahin", "AHIN", "AHIN", true},
        {"frmOrari", "txtNome", "", "Şahin", "ahin", "ahin", true},
        {"frmOrari", "txtAttivita01", "", "Pulizia\tsala", "Puliziasala", "Puliziasala", true},
        {"frmTurni", "txtLavoratore01", "", "Rossi\nBianchi", "RossiBianchi", "RossiBianchi", true},
        {"frmTurni", "txtAnnotazioni", "", "a\r\nb😀", "ab", "ab", true},
        {"frmSettimanale", "txtLun01", "", "Ştefan Łukasz", "tefan ukasz", "tefan ukasz", true},
        {"frmCodFisc", "txtCodFisc", "", "rșs", "RS", "RS", true},
        {"frmAllegaCartella", "txtDesc01", "", "Ștefan\n", "tefan", "tefan", true},
        {"frmIstruttori", "txtNote", "", "Forlì € œ Š ß ÿ", "Forlì € œ Š ß ÿ", "Forlì € œ Š ß ÿ", true},
    };
}
// clang-format on

// How a user edits a field, as in any text field.
enum Edit { MiddleTyping, Overtyping, BackspaceDelete, UndoRedoKeys, UndoRedoMenu, LongerThanLimit };
const char* const kEditNames[] = {"typing in the middle",        "overtyping a selection",
                                  "Backspace and Delete",        "Ctrl+Z and Ctrl+Y",
                                  "undo and redo from the menu", "editing a longer text that the program wrote"};

void keys(QWidget* field, Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(field, key, modifiers);
}

// One field edited by the user: the first four of the six typed characters,
// then the two others, each shown as `shown` says.
struct Editing {
    QWidget* field;
    QLineEdit* edit;
    QString typed;
    QString shown;
    Edit how;

    QString four() const { return shown.left(4); }
    QString inTheMiddle() const { return four().left(2) + shown.mid(4) + four().mid(2); }
    void undo() const
    {
        if (how == UndoRedoMenu)
            fromMenu(edit, QKeySequence::Undo);
        else
            keys(field, Qt::Key_Z, 1, Qt::ControlModifier);
    }
    void redo() const
    {
        if (how == UndoRedoMenu)
            fromMenu(edit, QKeySequence::Redo);
        else
            keys(field, Qt::Key_Y, 1, Qt::ControlModifier);
    }
};

// "abcd", Left, Left, "xy": "abxycd", the caret after "y".
void typeInTheMiddle(const Editing& e)
{
    TestSupport::typeText(e.field, e.typed.left(4));
    keys(e.field, Qt::Key_Left, 2);
    TestSupport::typeText(e.field, e.typed.mid(4));
    QCOMPARE(e.edit->text(), e.inTheMiddle());
    QCOMPARE(e.edit->cursorPosition(), 4);
}

void undoAndRedo(const Editing& e)
{
    typeInTheMiddle(e);
    e.undo();
    QCOMPARE(e.edit->text(), e.four());
    QCOMPARE(e.edit->cursorPosition(), 2);
    e.undo();
    QCOMPARE(e.edit->text(), QString());
    e.redo();
    QCOMPARE(e.edit->text(), e.four());
    e.redo();
    QCOMPARE(e.edit->text(), e.inTheMiddle());
}

// "abcd", Left, Shift+Left twice, "xy": "axyd".
void overtype(const Editing& e)
{
    TestSupport::typeText(e.field, e.typed.left(4));
    keys(e.field, Qt::Key_Left);
    keys(e.field, Qt::Key_Left, 2, Qt::ShiftModifier);
    TestSupport::typeText(e.field, e.typed.mid(4));
    QCOMPARE(e.edit->text(), e.four().left(1) + e.shown.mid(4) + e.four().mid(3));
    QCOMPARE(e.edit->cursorPosition(), 3);
}

// "abcd", Left, Left, Backspace, Delete: "ad".
void backspaceAndDelete(const Editing& e)
{
    TestSupport::typeText(e.field, e.typed.left(4));
    keys(e.field, Qt::Key_Left, 2);
    keys(e.field, Qt::Key_Backspace);
    keys(e.field, Qt::Key_Delete);
    QCOMPARE(e.edit->text(), e.four().left(1) + e.four().mid(3));
    QCOMPARE(e.edit->cursorPosition(), 1);
}

// The program wrote three characters more than the limit: one of them goes,
// one typed takes its place, the next goes past the program's length and is
// refused; undo and redo go over it all.
void editLongerText(const Editing& e, int limit)
{
    QString longer;
    while (longer.size() < limit + 3)
        longer += e.shown;
    longer.truncate(limit + 3);
    ControlText::set(e.field, longer);
    QCOMPARE(e.edit->cursorPosition(), longer.size());
    keys(e.field, Qt::Key_Left, 2);
    keys(e.field, Qt::Key_Backspace);
    const QString shorter = longer.left(limit) + longer.right(2);
    QCOMPARE(e.edit->text(), shorter);
    TestSupport::typeText(e.field, e.typed.mid(4));
    const QString retyped = longer.left(limit) + e.shown.mid(4, 1) + longer.right(2);
    QCOMPARE(e.edit->text(), retyped);
    QCOMPARE(e.edit->cursorPosition(), limit + 1);
    e.undo();
    QCOMPARE(e.edit->text(), shorter);
    e.undo();
    QCOMPARE(e.edit->text(), longer);
    e.redo();
    e.redo();
    QCOMPARE(e.edit->text(), retyped);
}

}
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Edit)

class TestInputRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup()
    {
        TestSupport::resetSeams();
        TestSupport::hideLongLivedWindows();
    }

    void everyWayObeysTheRule_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QList<FieldCase> cases = fieldRules() + ruleBeforeLimit() + whatRecordsKeep();
        for (const FieldCase& c : cases) {
            for (Way way : {Typed, CtrlV, MenuPaste, Dropped, ToolSet, ToolInsert, ToolReplace}) {
                if ((way == Typed || way == CtrlV) && c.typed.isNull())
                    continue;  // keys open the date picker (tested with its editor), or do nothing
                const QString expected = way == Typed ? c.typed : way == CtrlV && !c.ctrlVPasses ? c.start : c.entered;
                QTest::addRow("%s.%s, %s", c.window, c.field, kWayNames[way])
                    << c.window << c.field << c.start << way << c.input << expected;
            }
        }
    }
    void everyWayObeysTheRule()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(Way, way);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const RowWindow w(window);
        QWidget* f = w.get()->findChild<QWidget*>(field);
        QVERIFY(f);
        ControlText::set(f, start);
        enter(f, way, input);
        QCOMPARE(lineEditOf(f)->text(), expected);
    }

    // Every field edits as any text field does: the caret stays where one
    // types, a selection is overtyped, Backspace and Delete take the
    // character beside the caret, undo and redo (keys or context menu) step
    // back and forth; also in a text longer than the limit, which the
    // program wrote (a stored record, a picker's choice), where the user
    // types up to that length.
    void editsAsAnyField_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");  // four characters, then two more
        QTest::addColumn<QString>("shown");  // the six as the field shows them
        QTest::addColumn<int>("limit");
        QTest::addColumn<Edit>("edit");
        struct Case {
            const char* window;
            const char* field;
            QString typed, shown;
            int limit;
        };
        // clang-format off
        const Case cases[] = {
            {"frmIstruttori", "txtCognome", "abcdxy", "abcdxy", 50},
            {"frmIstruttori", "txtCodFisc", "abcdxy", "ABCDXY", 16},
            {"frmIstruttori", "txtIva", "123456", "123456", 11},
            {"frmOrari", "txtAttivita01", "abcdxy", "abcdxy", 120},
            {"frmTurni", "txtLavoratore01", "abcdxy", "abcdxy", 120},
            {"frmSettimanale", "txtLun01", "abcdxy", "abcdxy", 40},
            {"frmCodFisc", "txtCodFisc", "abcdxy", "ABCDXY", 16},
        };
        // clang-format on
        for (const Case& c : cases)
            for (Edit edit : {MiddleTyping, Overtyping, BackspaceDelete, UndoRedoKeys, UndoRedoMenu, LongerThanLimit})
                QTest::addRow("%s.%s, %s", c.window, c.field, kEditNames[edit])
                    << c.window << c.field << c.typed << c.shown << c.limit << edit;
    }
    void editsAsAnyField()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, limit);
        QFETCH(Edit, edit);
        const RowWindow w(window);
        QWidget* f = w.get()->findChild<QWidget*>(field);
        QVERIFY(f);
        ControlText::set(f, QString());
        f->setFocus();
        const Editing editing{f, lineEditOf(f), typed, shown, edit};
        switch (edit) {
        case MiddleTyping: typeInTheMiddle(editing); break;
        case Overtyping: overtype(editing); break;
        case BackspaceDelete: backspaceAndDelete(editing); break;
        case UndoRedoKeys:
        case UndoRedoMenu: undoAndRedo(editing); break;
        case LongerThanLimit: editLongerText(editing, limit); break;
        }
    }

    // Undo brings back what the program wrote, whatever the field's rule
    // says of it; what enters next still obeys the rule.
    void undoBringsBackWhatTheProgramWrote_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");  // once pasted into the emptied field
        QTest::addColumn<Edit>("how");
        // clang-format off
        for (Edit how : {UndoRedoKeys, UndoRedoMenu}) {
            QTest::addRow("a tab, %s", kEditNames[how]) << "frmIstruttori" << "txtNome" << "Anna\tMaria" << "a\tȘb" << "ab" << how;
            QTest::addRow("a letter in digits, %s", kEditNames[how]) << "frmIstruttori" << "txtIva" << "12a" << "3x" << "3" << how;
        }
        // clang-format on
    }
    void undoBringsBackWhatTheProgramWrote()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(Edit, how);
        const RowWindow w(window);
        QWidget* f = w.get()->findChild<QWidget*>(field);
        QVERIFY(f);
        const Editing editing{f, lineEditOf(f), QString(), QString(), how};
        ControlText::set(f, stored);
        f->setFocus();
        editing.edit->selectAll();
        keys(f, Qt::Key_Delete);
        QCOMPARE(editing.edit->text(), QString());
        editing.undo();
        QCOMPARE(editing.edit->text(), stored);
        editing.redo();
        QCOMPARE(editing.edit->text(), QString());
        enter(f, MenuPaste, pasted);
        QCOMPARE(editing.edit->text(), shown);
    }

    // A character that the archive cannot keep is refused where it enters,
    // and the editor's status line says why.
    void refusalSaysWhy_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("status");
        const QString letter = QStringLiteral("Il carattere «%1» non può essere conservato nell'archivio.");
        const QString control = QStringLiteral(
            "Tabulazioni, interruzioni di riga e altri caratteri di controllo non possono essere conservati "
            "nell'archivio.");
        // clang-format off
        QTest::newRow("personnel, typed") << "frmIstruttori" << "txtNome" << Typed << "Ș" << "Anna" << letter.arg("Ș");
        QTest::newRow("personnel, code, pasted") << "frmIstruttori" << "txtCodFisc" << MenuPaste << "ş" << "ANNA" << letter.arg("ş");
        QTest::newRow("timetables, dropped") << "frmOrari" << "txtNome" << Dropped << "Łx" << "Annax" << letter.arg("Ł");
        QTest::newRow("daily, a tab") << "frmTurni" << "txtAttivita01" << MenuPaste << "a\tb" << "Annaab" << control;
        QTest::newRow("weekly, by a tool") << "frmSettimanale" << "txtLun01" << ToolInsert << "😀" << "Anna" << letter.arg("😀");
        QTest::newRow("weekly, a line break") << "frmSettimanale" << "txtNome" << CtrlV << "a\nb" << "Annaab" << control;
        // clang-format on
    }
    void refusalSaysWhy()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(Way, way);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(QString, status);
        const RowWindow w(window);
        auto* panInfo = w.get()->findChild<QLabel*>(QStringLiteral("panInfo"));
        QVERIFY(panInfo);
        panInfo->clear();
        QWidget* f = w.get()->findChild<QWidget*>(field);
        ControlText::set(f, QStringLiteral("Anna"));
        enter(f, way, input);
        QCOMPARE(lineEditOf(f)->text(), shown);
        QCOMPARE(panInfo->text(), status);
    }

    // What the program wrote (a card read from a register written elsewhere)
    // stays as it is; only what enters obeys the rule.
    void storedTextKeptWhatEntersObeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entering");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<Way>("way");
        struct Case {
            const char* window;
            const char* field;
            QString stored, entering, expected;
        };
        // clang-format off
        const Case cases[] = {
            {"frmIstruttori", "txtIva", "12a", "3x4", "12a34"},
            {"frmIstruttori", "txtNome", "Anna\tMaria", "Ștefan", "Anna\tMariatefan"},
            {"frmTurni", "txtLavoratore01", "Rossi\r\nBianchi", ", Łukasz", "Rossi\r\nBianchi, ukasz"},
        };
        // clang-format on
        for (const Case& c : cases)
            for (Way way : {Typed, MenuPaste, Dropped, ToolInsert, ToolSet})
                QTest::addRow("%s.%s, %s", c.window, c.field, kWayNames[way])
                    << c.window << c.field << c.stored << c.entering << c.expected << way;
    }
    void storedTextKeptWhatEntersObeys()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, entering);
        QFETCH(QString, expected);
        QFETCH(Way, way);
        const RowWindow w(window);
        QWidget* f = w.get()->findChild<QWidget*>(field);
        QVERIFY(f);
        ControlText::set(f, stored);
        QCOMPARE(lineEditOf(f)->text(), stored);
        // The tool writes the whole text: what it kept of the old one and what it adds.
        enter(f, way, way == ToolSet ? stored + entering : entering);
        QCOMPARE(lineEditOf(f)->text(), expected);
    }

    // A key held down (Ctrl, to copy what is dragged) leaves the keys' rules
    // to act, but a drop is no key: what it brings still obeys the field.
    void dropWhileAKeyIsDown_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits") << "txtIva"
                                << "IT 0123-45"
                                << "012345";
        QTest::newRow("code") << "txtCodFisc"
                              << " rss mra "
                              << "RSS MRA";
    }
    void dropWhileAKeyIsDown()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const RowWindow w(QStringLiteral("frmIstruttori"));
        auto* edit = w.get()->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        ControlText::set(edit, QString());
        edit->setFocus();
        QTest::keyPress(edit, Qt::Key_Control);
        drop(edit, input);
        QTest::keyRelease(edit, Qt::Key_Control);
        QCOMPARE(edit->text(), expected);
    }

    // Text moved from another field leaves it: a drop that the rule keeps
    // only in part, or not at all, is a copy, so that nothing is lost.
    void movedTextLeavesOnlyWhatEntered_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<Qt::DropAction>("action");
        // clang-format off
        QTest::newRow("kept whole") << "txtNome" << "Via Roma 12" << "Via Roma 12" << Qt::MoveAction;
        QTest::newRow("digits of it") << "txtIva" << "Via Roma 12" << "12" << Qt::CopyAction;
        QTest::newRow("none of it") << "txtIva" << "Anna" << "" << Qt::CopyAction;
        QTest::newRow("past the limit") << "txtCap" << "001861" << "00186" << Qt::CopyAction;
        QTest::newRow("a code upper-cased") << "txtCodFisc" << "rss" << "RSS" << Qt::CopyAction;
        QTest::newRow("a tab") << "txtCognome" << "Rossi\tBianchi" << "RossiBianchi" << Qt::CopyAction;
        // clang-format on
    }
    void movedTextLeavesOnlyWhatEntered()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QFETCH(Qt::DropAction, action);
        const RowWindow w(QStringLiteral("frmIstruttori"));
        auto* edit = w.get()->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        ControlText::set(edit, QString());
        QMimeData data;
        data.setText(input);
        const QPoint at = edit->rect().center();
        const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, both, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        // Shift: a move, as a drag from another field is.
        QDropEvent dropped(at, both, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(dropped.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(edit, &dropped);
        QCOMPARE(edit->text(), expected);
        QVERIFY(dropped.isAccepted());
        QCOMPARE(dropped.dropAction(), action);
    }

    // A check dialog's limit holds for the user's every edit, as an editor's
    // does: key by key the digits stop at the limit, a longer paste or tool's
    // text is cut there.
    void checkDialogLimit_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("expected");
        for (Way way : {Typed, MenuPaste, Dropped, ToolSet, ToolInsert, ToolReplace})
            QTest::addRow("%s", kWayNames[way]) << way << "12345670587";
    }
    void checkDialogLimit()
    {
        QFETCH(Way, way);
        QFETCH(QString, expected);
        const RowWindow w(QStringLiteral("frmPartitaIva"));
        enter(w.get()->findChild<QWidget*>(QStringLiteral("txtPartitaIva")), way, QStringLiteral("123456705871"));
        QCOMPARE(w.get()->findChild<QLineEdit*>(QStringLiteral("txtPartitaIva"))->text(), expected);
    }

    // Whatever reaches a year edit, "Apri" opens a register only for four
    // digits: nothing opens, nothing is written, in the program folder or
    // outside it.
    void yearMenuOpensOnlyFourDigits_data()
    {
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("written");  // by the program, past the edit's rule
        // clang-format off
        QTest::newRow("daily, ../x pasted") << false << "../x" << false;
        QTest::newRow("daily, ../x however written") << false << "../x" << true;
        QTest::newRow("weekly, ../x however written") << true << "../x" << true;
        QTest::newRow("daily, blank and three digits") << false << " 202" << true;
        QTest::newRow("weekly, a slash") << true << "20/6" << true;
        QTest::newRow("weekly, other digits") << true << "٢٠٢٦" << true;
        // clang-format on
    }
    void yearMenuOpensOnlyFourDigits()
    {
        QFETCH(bool, weekly);
        QFETCH(QString, year);
        QFETCH(bool, written);
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkdir(QStringLiteral("Kalvenor")));
        Program::setFolderForTests(outside.filePath(QStringLiteral("Kalvenor")) + QLatin1Char('/'));
        QLineEdit* edit = weekly ? frmMenuRegistro->txtAnnoSet : frmMenuRegistro->txtAnnoFatture;
        QWidget* editor = weekly ? static_cast<QWidget*>(frmSettimanale) : static_cast<QWidget*>(frmTurni);
        QLabel* lblFile = weekly ? frmSettimanale->lblFile : frmTurni->lblFile;
        const QString fileBefore = lblFile->text();
        const QString captionBefore = editor->windowTitle();

        frmMenuRegistro->show();
        if (written) {
            ControlText::set(edit, year);
        } else {
            edit->selectAll();
            QGuiApplication::clipboard()->setText(year);
            edit->paste();
        }
        QTest::mouseClick(weekly ? frmMenuRegistro->btnApriAnnoSet : frmMenuRegistro->btnApriFatture, Qt::LeftButton);

        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().at(0).kind, Messages::Kind::Warning);
        QCOMPARE(Messages::shown().at(0).text,
                 QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        QVERIFY(frmMenuRegistro->isVisible());
        QVERIFY(!editor->isVisible());
        QCOMPARE(lblFile->text(), fileBefore);
        QCOMPARE(editor->windowTitle(), captionBefore);
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Kalvenor")});
        QVERIFY(QDir(outside.filePath(QStringLiteral("Kalvenor"))).isEmpty());
    }
};

QTEST_MAIN(TestInputRules)
#include "test_input_rules.moc"
