#include "base/control_text.h"
#include "common/controls/key_handler.h"
#include "support/testsupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// The input rules of the edits, typed key by key as a user types them.
class TestKeyHandler : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void rules_data()
    {
        // clang-format off
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("release");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        using R = KeyHandler::InputRule;
        QTest::newRow("any key") << int(R::AnyKey) << int(R::Keep) << " ab,1 " << " ab,1 ";
        QTest::newRow("digits") << int(R::Digits) << int(R::Keep) << "a1 2,3-x4" << "1234";
        QTest::newRow("money keeps the comma") << int(R::Money) << int(R::Keep) << "1.234,5€0" << "1234,50";
        QTest::newRow("code upper-cased and trimmed") << int(R::AnyKey) << int(R::TrimUpper) << " rssmra80à "
                                                      << "RSSMRA80à";
        QTest::newRow("e-mail trimmed only") << int(R::AnyKey) << int(R::Trim) << "  Mario@Posta.it " << "Mario@Posta.it";
        // clang-format on
    }

    void rules()
    {
        QFETCH(int, keys);
        QFETCH(int, release);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const KeyHandler::InputRule rule{KeyHandler::InputRule::Keys(keys), KeyHandler::InputRule::Release(release)};

        QLineEdit edit;
        KeyHandler::inputRule(&edit, rule);
        TestSupport::typeText(&edit, typed);
        QCOMPARE(edit.text(), shown);

        // The combo box has the focus and hands the keys to its edit.
        QComboBox combo;
        combo.setEditable(true);
        KeyHandler::inputRule(&combo, rule);
        TestSupport::typeText(&combo, typed);
        QCOMPARE(combo.currentText(), shown);
    }

    // Editing keys still work in a digits field: the cursor moves, a
    // character goes.
    void digitsFieldEditingKeys()
    {
        QLineEdit edit;
        KeyHandler::inputRule(&edit, {KeyHandler::InputRule::Digits});
        QTest::keyClicks(&edit, "123");
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Right);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("13"));
    }

    // A code field takes a letter as its capital as the key goes down, and a
    // blank at either end not at all, so that its undo history holds what
    // it shows; a blank inside stays. What the program wrote stays as it is
    // until a key is released in the field.
    void codeRewrittenAsItIsTyped()
    {
        QLineEdit edit;
        KeyHandler::inputRule(&edit, {KeyHandler::InputRule::AnyKey, KeyHandler::InputRule::TrimUpper});
        QTest::keyPress(&edit, Qt::Key_A);
        QCOMPARE(edit.text(), QStringLiteral("A"));
        QTest::keyRelease(&edit, Qt::Key_A);
        QTest::keyClick(&edit, Qt::Key_Space);
        QTest::keyClick(&edit, Qt::Key_C);
        QCOMPARE(edit.text(), QStringLiteral("AC"));
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Space);
        QCOMPARE(edit.text(), QStringLiteral("A C"));
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("AC"));

        ControlText::set(&edit, QStringLiteral(" rss "));
        QCOMPARE(edit.text(), QStringLiteral(" rss "));
        QTest::keyClick(&edit, Qt::Key_Left);
        QCOMPARE(edit.text(), QStringLiteral("RSS"));
    }

    // The program writes a field through ControlText::set(); a setText()
    // that the field's rule then refuses or rewrites went around it, and the
    // field says so. An assistive tool's write obeys the rule; Qt's own
    // interface writes it unmarked, so that with no tool connected (as here:
    // the test acts for one) it is taken for the program's, and with one
    // connected nothing is said.
    void writtenAroundTheSetter_data()
    {
        // clang-format off
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warned");
        QTest::newRow("the program's setter") << "set" << "12a" << "12a" << false;
        QTest::newRow("setText, kept by the rule") << "setText" << "12" << "12" << false;
        QTest::newRow("setText, rewritten by the rule") << "setText" << "12a" << "12" << true;
        QTest::newRow("an assistive tool") << "tool" << "12a" << "12" << true;
        // clang-format on
    }
    void writtenAroundTheSetter()
    {
        QFETCH(QString, how);
        QFETCH(QString, written);
        QFETCH(QString, shown);
        QFETCH(bool, warned);
        const QRegularExpression warning(QStringLiteral("^txtPreavviso: written with setText\\(\\)"));
        if (warned)
            QTest::ignoreMessage(QtWarningMsg, warning);
        else
            QTest::failOnWarning(warning);

        QLineEdit edit;
        edit.setObjectName(QStringLiteral("txtPreavviso"));
        KeyHandler::inputRule(&edit, {KeyHandler::InputRule::Digits});
        if (how == QLatin1String("set"))
            ControlText::set(&edit, written);
        else if (how == QLatin1String("setText"))
            edit.setText(written);
        else
            QAccessible::queryAccessibleInterface(&edit)->setText(QAccessible::Value, written);
        QCOMPARE(edit.text(), shown);
    }
};

QTEST_MAIN(TestKeyHandler)
#include "test_key_handler.moc"
