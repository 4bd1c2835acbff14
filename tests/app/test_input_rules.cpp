#include "app/menu_registro.h"
#include "app/windows.h"
#include "base/control_text.h"
#include "base/messages.h"
#include "base/program.h"
#include "common/editor/allega_cartella.h"
#include "common/editor/record_cycle.h"
#include "common/lists/list_search.h"
#include "daily/turni.h"
#include "daily/turni_record.h"
#include "personnel/identifier_dialogs.h"
#include "personnel/istruttori.h"
#include "personnel/istruttori_record.h"
#include "support/testsupport.h"
#include "timetables/orari.h"
#include "timetables/orari_record.h"
#include "timetables/trova_orari.h"
#include "weekly/settimanale.h"
#include "weekly/settimanale_record.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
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

// The edit's context menu, as a right click opens it.
std::unique_ptr<QMenu> contextMenu(QLineEdit* edit)
{
    const QPoint at = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QCoreApplication::sendEvent(edit, &event);
    const QList<QMenu*> menus = edit->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    return std::unique_ptr<QMenu>(menus.isEmpty() ? nullptr : menus.last());
}

// The context menu's action run on the edit, as a user chooses it: the
// menu closes, the action runs.
void fromMenu(QLineEdit* edit, QKeySequence::StandardKey key)
{
    const std::unique_ptr<QMenu> menu = contextMenu(edit);
    QVERIFY(menu);
    QAction* action = menuAction(menu.get(), key);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    menu->hide();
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
        const std::unique_ptr<QMenu> menu = contextMenu(edit);
        QVERIFY(menu);
        QAction* paste = menuAction(menu.get(), QKeySequence::Paste);
        QVERIFY(paste || edit->isReadOnly());  // a read-only field's menu has none
        menu->hide();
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
};

// clang-format off
// Each field's own rule.
QList<FieldCase> fieldRules()
{
    const QString date = QStringLiteral("01/01/2026");
    return {
        {"frmMenuRegistro", "txtAnnoFatture", "", "../x", "", ""},
        {"frmMenuRegistro", "txtAnnoSet", "", "2o26", "226", "226"},
        {"frmIstruttori", "txtIva", "", "IT 0123-45", "012345", "012345"},
        {"frmIstruttori", "txtCarta", "", "4111 1111-1111 1111", "4111111111111111", "4111111111111111"},
        {"frmIstruttori", "txtPreavviso", "", "3 g", "3", "3"},
        {"frmIstruttori", "txtTotale", "", "€ 1.250,50", "1250,50", "1250,50"},
        {"frmIstruttori", "txtRata", "", "-12,5 euro", "12,5", "12,5"},
        // A blank typed at either end never enters; one pasted inside the
        // text stays.
        {"frmIstruttori", "txtCodFisc", "", " rss mrà ", "RSSMRà", "RSS MRà"},
        {"frmIstruttori", "txtSesso", "", "f", "F", "F"},
        {"frmIstruttori", "txtProvNasc", "", "rm", "RM", "RM"},
        {"frmIstruttori", "txtProvRes", "", "mi", "MI", "MI"},
        {"frmIstruttori", "txtIban", "", " it60 x054 ", "IT60X054", "IT60 X054"},
        {"frmIstruttori", "txtEmail", "", "  Anna@Posta.it ", "Anna@Posta.it", "Anna@Posta.it"},
        // A free field keeps its maximum length.
        {"frmOrari", "txtInizio01", "", "14:00 circa", "14:00", "14:00"},
        {"frmTurni", "txtData", date, "../x", QString(), date},
        {"frmSettimanale", "txtDataInizio", date, "31/02/2026", QString(), date},
        {"frmSettimanale", "txtDataFine", date, "", QString(), date},
        {"frmPartitaIva", "txtPartitaIva", "", "IT 12345670587", "12345670587", "12345670587"},
        {"frmCodFisc", "txtCodFisc", "", " rssmra85t10a562s ", "RSSMRA85T10A562S", "RSSMRA85T10A562S"},
        {"frmCarta", "txtNumero", "", "4111 1111-1111 1111", "4111111111111111", "4111111111111111"},
        {"frmIban", "txtIban", "", " gb82 west ", "GB82WEST", "GB82 WEST"},
        // An attachment's path comes from the file chooser alone.
        {"frmAllegaCartella", "txtFile01", "/doc/a.pdf", "../x", QString(), "/doc/a.pdf"},
        {"frmAllegaCartella", "txtFile03", "", "/etc/passwd", QString(), ""},
    };
}

// The rule acts first, then the length: what the rule leaves fits; past the
// limit what is left is cut, never inside a character.
QList<FieldCase> ruleBeforeLimit()
{
    return {
        {"frmIstruttori", "txtCodFisc", "", "  rssmra80a01h501u  ", "RSSMRA80A01H501U", "RSSMRA80A01H501U"},
        {"frmIstruttori", "txtSesso", "", " m", "M", "M"},
        {"frmIstruttori", "txtProvNasc", "", " rm ", "RM", "RM"},
        {"frmIstruttori", "txtIva", "", "IT01234567890", "01234567890", "01234567890"},
        {"frmIstruttori", "txtPreavviso", "", "1😀2", "12", "12"},
        {"frmMenuRegistro", "txtAnnoFatture", "", " 2027", "2027", "2027"},
        {"frmMenuRegistro", "txtAnnoSet", "", "2027 ", "2027", "2027"},
        {"frmIstruttori", "txtProvRes", "", "1😀", "1", "1"},
        {"frmIstruttori", "txtSesso", "", " fm", "F", "F"},
        {"frmPartitaIva", "txtPartitaIva", "", "IT 012345678901", "01234567890", "01234567890"},
        // An attachment's description holds 250 characters in the record.
        {"frmAllegaCartella", "txtDesc02", "", QString(251, u'd'), QString(250, u'd'), QString(250, u'd')},
    };
}

// What Windows-1252 cannot keep, and a tab or a line break, never enters;
// the code page's own letters and signs all do.
QList<FieldCase> whatRecordsKeep()
{
    return {
        {"frmIstruttori", "txtNome", "", "Ștefan", "tefan", "tefan"},
        {"frmIstruttori", "txtCognome", "", "Łukasz", "ukasz", "ukasz"},
        {"frmIstruttori", "txtCodFisc", "", "şahin", "AHIN", "AHIN"},
        {"frmOrari", "txtNome", "", "Şahin", "ahin", "ahin"},
        {"frmOrari", "txtAttivita01", "", "Pulizia\tsala", "Puliziasala", "Puliziasala"},
        {"frmTurni", "txtLavoratore01", "", "Rossi\nBianchi", "RossiBianchi", "RossiBianchi"},
        {"frmTurni", "txtAnnotazioni", "", "a\r\nb😀", "ab", "ab"},
        {"frmSettimanale", "txtLun01", "", "Ştefan Łukasz", "tefan ukasz", "tefan ukasz"},
        {"frmCodFisc", "txtCodFisc", "", "rșs", "RS", "RS"},
        {"frmAllegaCartella", "txtDesc01", "", "Ștefan\n", "tefan", "tefan"},
        {"frmIstruttori", "txtNote", "", "Forlì € œ Š ß ÿ", "Forlì € œ Š ß ÿ", "Forlì € œ Š ß ÿ"},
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
    QCOMPARE(e.edit->cursorPosition(), 0);  // a stored text shows its start
    e.edit->end(false);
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

// How a stored record comes to an editor.
enum Showing { First, Last, Previous, Next, FinderLoad, FinderImport };
const char* const kShowingNames[] =
    {"first", "last", "previous", "next", "loaded from the finder", "imported from the finder"};

// A record whose every field holds as much as it can: a word, then blanks
// and letters up to its capacity.
Record fullRecord(const RecordSchema& schema, const QString& word)
{
    Record r(schema);
    for (int i = 0; i < schema.count; ++i) {
        QString text = word + QStringLiteral(" ") + QString::fromLatin1(schema.fields[i].name);
        while (text.size() < schema.fields[i].capacity)
            text += QStringLiteral(" lorem ipsum");
        r.setText(i, text.left(schema.fields[i].capacity));
    }
    return r;
}

// The edits of the window that show a text longer than their box without
// its start.
QStringList startsHidden(QWidget* window)
{
    QStringList hidden;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        const int room = e->contentsRect().width() - 8;  // the frame's and the text's margins
        if (e->cursorPosition() != 0 && QFontMetrics(e->font()).horizontalAdvance(e->text()) > room)
            hidden << e->objectName();
    }
    return hidden;
}

}
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Showing)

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
                const QString expected = way == Typed ? c.typed : c.entered;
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

    // A number field takes every key of a plain line edit: the caret moves,
    // the text is selected, cut, copied and pasted, undone and redone. Each
    // key as the platform binds it, side by side with a plain edit.
    void numberFieldsTakeEveryEditingKey_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        const std::pair<const char*, const char*> fields[] = {
            {"frmIstruttori", "txtIva"},    {"frmIstruttori", "txtCarta"},         {"frmIstruttori", "txtPreavviso"},
            {"frmIstruttori", "txtTotale"}, {"frmIstruttori", "txtRata"},          {"frmPartitaIva", "txtPartitaIva"},
            {"frmCarta", "txtNumero"},      {"frmMenuRegistro", "txtAnnoFatture"}, {"frmMenuRegistro", "txtAnnoSet"},
        };
        const std::pair<QKeySequence::StandardKey, const char*> keys[] = {
            {QKeySequence::MoveToStartOfLine, "start of line"},
            {QKeySequence::MoveToEndOfLine, "end of line"},
            {QKeySequence::SelectStartOfLine, "select to the start"},
            {QKeySequence::SelectEndOfLine, "select to the end"},
            {QKeySequence::SelectAll, "select all"},
            {QKeySequence::Copy, "copy"},
            {QKeySequence::Cut, "cut"},
            {QKeySequence::Paste, "paste"},
            {QKeySequence::Undo, "undo"},
            {QKeySequence::Redo, "redo"},
            {QKeySequence::Delete, "delete"},
            {QKeySequence::MoveToPreviousChar, "left"},
            {QKeySequence::SelectNextChar, "select the next character"},
            {QKeySequence::MoveToPreviousWord, "previous word"},
        };
        for (const auto& [window, field] : fields)
            for (const auto& [key, name] : keys)
                QTest::addRow("%s.%s, %s", window, field, name) << window << field << int(key);
    }
    void numberFieldsTakeEveryEditingKey()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(int, key);
        const RowWindow w(window);
        auto* guarded = w.get()->findChild<QLineEdit*>(field);
        QVERIFY(guarded);
        QLineEdit plain;
        plain.setMaxLength(guarded->maxLength());
        // The program wrote "1", the user typed "23"; "2" is selected.
        ControlText::set(guarded, QStringLiteral("1"));
        plain.setText(QStringLiteral("1"));
        for (QLineEdit* e : {guarded, &plain}) {
            e->end(false);
            QTest::keyClicks(e, "23");
            e->setSelection(1, 1);
        }
        const QKeyCombination binding = QKeySequence(QKeySequence::StandardKey(key))[0];
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        QTest::keyClick(&plain, binding.key(), binding.keyboardModifiers());
        const QString plainClipboard = QGuiApplication::clipboard()->text();
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        QTest::keyClick(guarded, binding.key(), binding.keyboardModifiers());
        QCOMPARE(guarded->text(), plain.text());
        QCOMPARE(guarded->cursorPosition(), plain.cursorPosition());
        QCOMPARE(guarded->selectedText(), plain.selectedText());
        QCOMPARE(QGuiApplication::clipboard()->text(), plainClipboard);
    }

    // A stored record shows the start of each of its texts, however it
    // comes: its words read from the first, as in any form.
    void storedRecordShowsItsStart_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Showing>("showing");
        for (const char* window : {"frmOrari", "frmIstruttori"})
            for (Showing showing : {First, Last, Previous, Next, FinderLoad})
                QTest::addRow("%s, %s", window, kShowingNames[showing]) << window << showing;
        for (const char* window : {"frmTurni", "frmSettimanale"})
            QTest::addRow("%s, %s", window, kShowingNames[FinderImport]) << window << FinderImport;
    }
    void storedRecordShowsItsStart()
    {
        QFETCH(QString, window);
        QFETCH(Showing, showing);
        const TestSupport::ProgramFolder folder;
        const RowWindow w(window);
        QWidget* editor = w.get();
        const RecordSchema& schema = window == QLatin1String("frmIstruttori") ? TSchedaLavoratore : TSchedaOrario;
        const QList<Record> records{fullRecord(schema, QStringLiteral("Primo")),
                                    fullRecord(schema, QStringLiteral("Secondo"))};
        RecordCycle* cycle = RecordCycle::of(editor);
        switch (showing) {
        case First:
        case Last:
        case Previous:
        case Next:
            TestSupport::appendRecords(RecordCycle::archiveOf(editor)(), schema, records);
            if (showing == Previous)
                cycle->last();
            if (showing == Next)
                cycle->first();
            (cycle
                 ->*(showing == First      ? &RecordCycle::first
                     : showing == Last     ? &RecordCycle::last
                     : showing == Previous ? &RecordCycle::previous
                                           : &RecordCycle::next))();
            break;
        case FinderLoad: RecordCycle::showIn(editor, records.at(1), 2); break;
        case FinderImport:
            for (const ListTarget& target : TfrmTrovaOrari::description().targets)
                if (target.token == (window == QLatin1String("frmTurni") ? "turni" : "settimanale"))
                    target.apply(editor, records.at(1), 2);
            break;
        }
        QCOMPARE(Messages::shown().size(), 0);
        QVERIFY(editor->findChild<QLineEdit*>(QStringLiteral("txtNome"))
                    ->text()
                    .startsWith(showing == First || showing == Previous ? QStringLiteral("Primo")
                                                                        : QStringLiteral("Secondo")));
        QCOMPARE(startsHidden(editor), QStringList());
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

    // A paste or a drop that the rule changes steps through the undo
    // history as in a plain field that is given what the rule keeps of it:
    // a paste is one step, and the steps typed before it stay.
    void changedPasteIsOneUndoStep_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("typedShown");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("next");  // a character typed next ("": no room)
        struct Case {
            const char* window;
            const char* field;
            QString typed, typedShown, pasted, shown, next;
        };
        // clang-format off
        const Case cases[] = {
            {"frmIstruttori", "txtCodFisc", "rss", "RSS", "mra", "RSSMRA", "x"},
            {"frmIstruttori", "txtIva", "012", "012", "IT 345", "012345", "6"},
            {"frmIstruttori", "txtCarta", "4111", "4111", " 1111-1111", "411111111111", "1"},
            {"frmIstruttori", "txtPreavviso", "1", "1", "5 g", "15", "0"},
            {"frmIstruttori", "txtTotale", "12", "12", "€ 50,5", "1250,5", "0"},
            {"frmIstruttori", "txtRata", "9", "9", "-9,5 euro", "99,5", "0"},
            {"frmIstruttori", "txtProvNasc", "r", "R", "m ", "RM", ""},
            {"frmIstruttori", "txtIban", "it60", "IT60", " x054 ", "IT60 X054", "x"},
            {"frmIstruttori", "txtEmail", "anna", "anna", "@posta.it  ", "anna@posta.it", "x"},
            {"frmIstruttori", "txtNome", "Anna ", "Anna ", "Maria\t", "Anna Maria", "x"},
            {"frmOrari", "txtNome", "Turno", "Turno", " estivo\n", "Turno estivo", "x"},
            {"frmOrari", "txtInizio01", "14", "14", ":00 circa", "14:00", ""},
            {"frmTurni", "txtLavoratore01", "Rossi", "Rossi", ", Łukasz", "Rossi, ukasz", "x"},
            {"frmSettimanale", "txtLun01", "Bianchi", "Bianchi", "\tVerdi", "BianchiVerdi", "x"},
            {"frmPartitaIva", "txtPartitaIva", "0123", "0123", "IT 4567", "01234567", "8"},
            {"frmCodFisc", "txtCodFisc", "rss", "RSS", "mra85", "RSSMRA85", "x"},
            {"frmCarta", "txtNumero", "4111", "4111", " 1111", "41111111", "1"},
            {"frmIban", "txtIban", "gb82", "GB82", " west", "GB82 WEST", "x"},
            {"frmMenuRegistro", "txtAnnoSet", "20", "20", "2 6", "2026", ""},
            {"frmAllegaCartella", "txtDesc01", "Ordine", "Ordine", " di\tservizio", "Ordine diservizio", "x"},
        };
        // clang-format on
        for (const Case& c : cases)
            for (Way way : {CtrlV, MenuPaste, Dropped})
                QTest::addRow("%s.%s, %s", c.window, c.field, kWayNames[way])
                    << c.window << c.field << way << c.typed << c.typedShown << c.pasted << c.shown << c.next;
    }
    void changedPasteIsOneUndoStep()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(Way, way);
        QFETCH(QString, typed);
        QFETCH(QString, typedShown);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, next);
        const RowWindow w(window);
        QWidget* f = w.get()->findChild<QWidget*>(field);
        QVERIFY(f);
        QLineEdit* edit = lineEditOf(f);
        ControlText::set(f, QString());
        f->setFocus();
        TestSupport::typeText(f, typed);
        QCOMPARE(edit->text(), typedShown);
        enter(f, way, pasted);
        QCOMPARE(edit->text(), shown);

        QLineEdit plain;
        TestSupport::typeText(&plain, typedShown);
        enter(&plain, way, shown.mid(typedShown.size()));
        QCOMPARE(plain.text(), shown);

        // Undo twice, redo twice, type on, undo: the two fields alike.
        QStringList steps, plainSteps;
        for (auto [widget, texts] : {std::pair{f, &steps}, std::pair{static_cast<QWidget*>(&plain), &plainSteps}}) {
            for (int i = 0; i < 2; ++i) {
                keys(widget, Qt::Key_Z, 1, Qt::ControlModifier);
                *texts << lineEditOf(widget)->text();
            }
            for (int i = 0; i < 2; ++i) {
                keys(widget, Qt::Key_Y, 1, Qt::ControlModifier);
                *texts << lineEditOf(widget)->text();
            }
            if (!next.isEmpty()) {
                TestSupport::typeText(widget, next);
                keys(widget, Qt::Key_Z, 1, Qt::ControlModifier);
                *texts << lineEditOf(widget)->text();
            }
        }
        QCOMPARE(steps, plainSteps);
        if (way != Dropped)  // a drop joins the typing before it, as Qt has it
            QCOMPARE(steps.first(), typedShown);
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
        QTest::newRow("personnel, code, pasted") << "frmIstruttori" << "txtCodFisc" << MenuPaste << "ş" << "Anna" << letter.arg("ş");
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

    // A refusal's message stays on the status line until the next edit
    // that a field takes whole, or until the focus leaves the field; the
    // line then shows again what it showed.
    void refusalMessageGoes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refusing");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("stays");
        const std::array<const char*, 3> fields[] = {
            {"frmIstruttori", "txtNome", "txtCognome"},
            {"frmOrari", "txtNome", "txtPeriodo"},
            {"frmTurni", "txtAttivita01", "txtLavoratore01"},
            {"frmSettimanale", "txtLun01", "txtMar01"},
        };
        const std::pair<const char*, bool> thens[] = {
            {"nothing", true},
            {"another refusal", true},
            {"a character typed", false},
            {"a character deleted", false},
            {"Tab", false},
            {"a character typed in another field", false},
        };
        for (const auto& [window, refusing, other] : fields)
            for (const auto& [then, stays] : thens)
                QTest::addRow("%s.%s, %s", window, refusing, then) << window << refusing << other << then << stays;
    }
    void refusalMessageGoes()
    {
        QFETCH(QString, window);
        QFETCH(QString, refusing);
        QFETCH(QString, other);
        QFETCH(QString, then);
        QFETCH(bool, stays);
        // The window active, where the focus moves: another window first,
        // so that it becomes active again once shown again.
        QWidget before;
        before.show();
        QVERIFY(QTest::qWaitForWindowActive(&before));
        const RowWindow w(window);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(w.get()->isActiveWindow());
        auto* panInfo = w.get()->findChild<QLabel*>(QStringLiteral("panInfo"));
        QVERIFY(panInfo);
        const QString shown = QStringLiteral("Pronto per salvare una nuova scheda...");
        panInfo->setText(shown);
        QWidget* f = w.get()->findChild<QWidget*>(refusing);
        QWidget* o = w.get()->findChild<QWidget*>(other);
        QVERIFY(f && o);
        ControlText::set(f, QStringLiteral("Anna"));
        f->setFocus();
        lineEditOf(f)->end(false);
        TestSupport::typeText(f, QStringLiteral("Ș"));
        const QString message = QStringLiteral("Il carattere «Ș» non può essere conservato nell'archivio.");
        QCOMPARE(panInfo->text(), message);
        if (then == QLatin1String("another refusal")) {
            TestSupport::typeText(f, QStringLiteral("Ł"));
            QCOMPARE(panInfo->text(), QStringLiteral("Il carattere «Ł» non può essere conservato nell'archivio."));
            return;
        }
        if (then == QLatin1String("a character typed")) {
            TestSupport::typeText(f, QStringLiteral("x"));
        } else if (then == QLatin1String("a character deleted")) {
            keys(f, Qt::Key_Backspace);
        } else if (then == QLatin1String("Tab")) {
            keys(f, Qt::Key_Tab);
            QVERIFY(!f->hasFocus());
        } else if (then == QLatin1String("a character typed in another field")) {
            o->setFocus();
            TestSupport::typeText(o, QStringLiteral("x"));
        }
        QCOMPARE(panInfo->text(), stays ? message : shown);
    }

    // What shows once a character is refused is what a save keeps: the
    // blanks that came in around it and that would stand at either end of
    // the field go with it; blanks inside stay, as a save keeps them.
    void refusalShowsWhatASaveKeeps_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        struct Case {
            const char* window;
            const char* field;
            QString start, input, shown;
        };
        // clang-format off
        const Case cases[] = {
            {"frmIstruttori", "txtComuneRes", "", "Αθήνα 東京 Köln", "Köln"},
            {"frmIstruttori", "txtNote", "", "Köln 東京 ", "Köln"},
            {"frmOrari", "txtSede", "", "Via 東京 Roma", "Via  Roma"},
            {"frmTurni", "txtLavoratore01", "Rossi", ", 東京", "Rossi,"},
            {"frmSettimanale", "txtLun01", "", "\t Bianchi \n", "Bianchi"},
        };
        // clang-format on
        for (const Case& c : cases)
            for (Way way : {CtrlV, MenuPaste, Dropped, ToolInsert})
                QTest::addRow("%s.%s, %s", c.window, c.field, kWayNames[way])
                    << c.window << c.field << way << c.start << c.input << c.shown;
    }
    void refusalShowsWhatASaveKeeps()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(Way, way);
        QFETCH(QString, start);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        const RowWindow w(window);
        QWidget* f = w.get()->findChild<QWidget*>(field);
        QVERIFY(f);
        ControlText::set(f, start);
        enter(f, way, input);
        QCOMPARE(lineEditOf(f)->text(), shown);
        const RecordSchema& schema = window == QLatin1String("frmIstruttori") ? TSchedaLavoratore
                                     : window == QLatin1String("frmOrari")    ? TSchedaOrario
                                     : window == QLatin1String("frmTurni")    ? TSchedaTurni
                                                                              : TSchedaSettimanale;
        Record saved(schema);
        const QByteArray name = field.mid(3).toLatin1();
        saved.setText(name.constData(), shown);
        QCOMPARE(saved.text(name.constData()), shown);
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

    // Text dragged from another field or program, to be moved, leaves it
    // only where the field takes it whole: a drop that the rule keeps only
    // in part, or not at all, is answered as a copy, from the drag over the
    // field on, so that nothing is lost; where the source offers no copy,
    // the field does not take it.
    void draggedTextLeavesOnlyWhatEntered_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("offered");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<Qt::DropAction>("action");  // IgnoreAction: not taken
        struct Case {
            const char* name;
            const char* field;
            QString input, expected;
        };
        // clang-format off
        const Case cases[] = {
            {"digits of it", "txtIva", "Via Roma 12", "12"},
            {"none of it", "txtIva", "Roma", ""},
            {"past the limit", "txtCap", "001861", "00186"},
            {"a code upper-cased", "txtCodFisc", "rss", "RSS"},
            {"a tab", "txtCognome", "Rossi\tBianchi", "RossiBianchi"},
        };
        // clang-format on
        const int both = Qt::CopyAction | Qt::MoveAction;
        QTest::newRow("kept whole") << "txtNome"
                                    << "Via Roma 12" << both << "Via Roma 12" << Qt::MoveAction;
        QTest::newRow("kept whole, a move only")
            << "txtNome"
            << "Via Roma 12" << int(Qt::MoveAction) << "Via Roma 12" << Qt::MoveAction;
        for (const Case& c : cases) {
            QTest::addRow("%s", c.name) << c.field << c.input << both << c.expected << Qt::CopyAction;
            QTest::addRow("%s, a move only", c.name)
                << c.field << c.input << int(Qt::MoveAction) << QString() << Qt::IgnoreAction;
        }
    }
    void draggedTextLeavesOnlyWhatEntered()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(int, offered);
        QFETCH(QString, expected);
        QFETCH(Qt::DropAction, action);
        const RowWindow w(QStringLiteral("frmIstruttori"));
        auto* edit = w.get()->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        ControlText::set(edit, QString());
        QMimeData data;
        data.setText(input);
        const QPoint at = edit->rect().center();
        const auto actions = Qt::DropActions(offered);
        const bool taken = action != Qt::IgnoreAction;
        // Shift: a move, as a drag from another field is.
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(enter.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(edit, &enter);
        QCOMPARE(enter.isAccepted(), taken);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(edit, &move);
        QCOMPARE(move.isAccepted(), taken);
        if (taken)
            QCOMPARE(move.dropAction(), action);
        QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(edit, &dropped);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(dropped.isAccepted(), taken);
        if (taken)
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
            ControlText::set(edit, QString());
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
