#include "app/menu_registro.h"
#include "app/windows.h"
#include "base/control_text.h"
#include "base/messages.h"
#include "base/program.h"
#include "common/allega_cartella.h"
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

QAction* pasteAction(QMenu* menu)
{
    const QString shortcut = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->text().endsWith(shortcut))
            return a;
    return nullptr;
}

void drop(QLineEdit* edit, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = edit->rect().center();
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
        QAction* paste = pasteAction(menu.get());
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
}
Q_DECLARE_METATYPE(Way)

class TestInputRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup()
    {
        TestSupport::resetSeams();
        frmMenuRegistro->hide();
        frmIstruttori->hide();
        frmOrari->hide();
        frmTurni->hide();
        frmSettimanale->hide();
    }

    void everyWayObeysTheRule_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QString date = QStringLiteral("01/01/2026");
        // clang-format off
        const FieldCase cases[] = {
            {"frmMenuRegistro", "txtAnnoFatture", "", "../x", "", "", false},
            {"frmMenuRegistro", "txtAnnoSet", "", "2o26", "226", "226", false},
            {"frmIstruttori", "txtIva", "", "IT 0123-45", "012345", "012345", false},
            {"frmIstruttori", "txtCarta", "", "4111 1111-1111 1111", "4111111111111111", "4111111111111111", false},
            {"frmIstruttori", "txtPreavviso", "", "3 g", "3", "3", false},
            {"frmIstruttori", "txtTotale", "", "€ 1.250,50", "1250,50", "1250,50", false},
            {"frmIstruttori", "txtRata", "", "-12,5 euro", "12,5", "12,5", false},
            // A blank typed at the end goes at its key release; one pasted
            // inside the text stays.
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
        // clang-format on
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

    // What the program wrote (a card read from a register written elsewhere)
    // stays as it is; only what enters obeys the rule.
    void storedTextKeptWhatEntersObeys_data()
    {
        QTest::addColumn<Way>("way");
        for (Way way : {Typed, MenuPaste, Dropped, ToolInsert, ToolSet})
            QTest::addRow("%s", kWayNames[way]) << way;
    }
    void storedTextKeptWhatEntersObeys()
    {
        QFETCH(Way, way);
        const RowWindow w(QStringLiteral("frmIstruttori"));
        QWidget* iva = w.get()->findChild<QWidget*>(QStringLiteral("txtIva"));
        ControlText::set(iva, QStringLiteral("12a"));
        QCOMPARE(lineEditOf(iva)->text(), QStringLiteral("12a"));
        // The tool writes the whole text: what it kept of the old one and what it adds.
        enter(iva, way, way == ToolSet ? QStringLiteral("12a3x4") : QStringLiteral("3x4"));
        QCOMPARE(lineEditOf(iva)->text(), QStringLiteral("12a34"));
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

    // A check dialog's limit holds for the user's every edit: key by key the
    // digits stop at the limit, a longer paste or tool's text is refused.
    void checkDialogLimit_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("expected");
        for (Way way : {Typed, MenuPaste, Dropped, ToolSet, ToolInsert, ToolReplace})
            QTest::addRow("%s", kWayNames[way]) << way << (way == Typed ? "12345670587" : "");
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
