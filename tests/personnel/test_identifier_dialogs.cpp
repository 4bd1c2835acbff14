#include "base/desktop.h"
#include "base/messages.h"
#include "personnel/identifier_dialogs.h"
#include "personnel/istruttori.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using Messages::Kind;

namespace {
enum Which { Vat, TaxCode, Card, Iban };

std::unique_ptr<QDialog> make(Which which)
{
    switch (which) {
    case Vat: return std::make_unique<TfrmPartitaIva>(nullptr);
    case TaxCode: return std::make_unique<TfrmCodFisc>(nullptr);
    case Card: return std::make_unique<TfrmCarta>(nullptr);
    case Iban: return std::make_unique<TfrmIban>(nullptr);
    }
    return nullptr;
}

CheckDescription description(Which which)
{
    switch (which) {
    case Vat: return TfrmPartitaIva::description();
    case TaxCode: return TfrmCodFisc::description();
    case Card: return TfrmCarta::description();
    case Iban: return TfrmIban::description();
    }
    return {};
}

QLineEdit* edit(QWidget* form) { return form->findChild<QLineEdit*>(QString(), Qt::FindChildrenRecursively); }
QPushButton* button(QWidget* form, const char* name) { return form->findChild<QPushButton*>(QLatin1String(name)); }

// Shows the form as the opener does and waits until it takes the keys: it
// is Qt's active window. (A dialog's QWindow reads as active as soon as its
// opener's does.)
bool showActive(QWidget* form)
{
    form->show();
    form->activateWindow();
    return QTest::qWaitFor([form] { return QApplication::activeWindow() == form; });
}

// A key where the focus is, as a user presses it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void expectShown(Kind kind, const QString& text)
{
    const QList<Messages::Shown> shown = Messages::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, kind);
    QCOMPARE(shown.first().text, text);
    Messages::clearShown();
}
}
Q_DECLARE_METATYPE(Which)

class TestIdentifierDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Desktop::setUp(); }  // Return presses the focused button
    void init() { Messages::startRecording(); }
    void cleanup() { TestSupport::resetSeams(); }

    void windows_data()
    {
        // clang-format off
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("editName");
        QTest::newRow("VAT number") << Vat << " Controllo partita IVA" << QSize(480, 254)
                                    << "Immettere il numero di partita IVA e premere il pulsante di controllo."
                                    << "txtPartitaIva";
        QTest::newRow("tax code") << TaxCode << " Controllo codice fiscale" << QSize(478, 254)
                                  << "Immettere il codice fiscale e premere il pulsante di controllo."
                                  << "txtCodFisc";
        QTest::newRow("card") << Card << " Controllo carta di credito" << QSize(519, 254)
                              << "Immettere il numero di carta di credito e premere il pulsante di controllo."
                              << "txtNumero";
        QTest::newRow("IBAN") << Iban << " Controllo IBAN" << QSize(608, 270)
                              << "Immettere l'IBAN e premere il pulsante di controllo."
                              << "txtIban";
        // clang-format on
    }
    void windows()
    {
        QFETCH(Which, which);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, instruction);
        QFETCH(QString, editName);
        const std::unique_ptr<QDialog> form = make(which);
        QVERIFY(showActive(form.get()));
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->size(), size);
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), instruction);
        QLineEdit* e = form->findChild<QLineEdit*>(editName);
        QVERIFY(e);
        QVERIFY(e->hasFocus());
        QVERIFY(!e->accessibleName().isEmpty());
        QCOMPARE(button(form.get(), "btnControlla")->text(), QStringLiteral("Controlla"));
        QCOMPARE(button(form.get(), "btnChiudi")->text(), QStringLiteral("Chiudi"));
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("imgLogo")));
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("shpCodFisc")));

        QTest::mouseClick(button(form.get(), "btnChiudi"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QVERIFY(Messages::shown().isEmpty());
    }

    // What "Controlla" says for a text in the edit, and whether the dialog
    // then stays open.
    void verdicts_data()
    {
        // clang-format off
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QString>("message");

        const QString vatLength = "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.";
        const QString vatWrong =
            "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
            "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha "
            "rilasciato.";
        const QString vatValid = "Il numero di partita IVA digitato risulta VALIDO.";
        QTest::newRow("VAT valid") << Vat << "12345670587" << false << true
                                   << vatValid + "\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di Roma 1.";
        QTest::newRow("VAT 120") << Vat << "00000001206" << false << true
                                 << vatValid + "\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di Bologna 2.";
        QTest::newRow("VAT 121") << Vat << "00000001214" << false << true
                                 << vatValid + "\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di Napoli 2.";
        QTest::newRow("VAT valid, office unknown") << Vat << "00000000000" << false << true << vatValid;
        QTest::newRow("VAT wrong check digit") << Vat << "12345670586" << false << false << vatWrong;
        QTest::newRow("VAT with a letter") << Vat << "1234567058A" << false << false << vatWrong;
        QTest::newRow("VAT empty") << Vat << "" << true << false << vatLength;
        QTest::newRow("VAT 10 digits") << Vat << "1234567058" << true << false << vatLength;
        QTest::newRow("VAT 16 digits") << Vat << "1234567058712345" << true << false << vatLength;

        const QString cfWrong = "Attenzione: il codice fiscale digitato è ERRATO.";
        const QString cfValid = "Il codice fiscale digitato è VALIDO.";
        QTest::newRow("tax code valid") << TaxCode << "RSSMRA85T10A562S" << false << true << cfValid;
        QTest::newRow("tax code lower case") << TaxCode << "rssmra85t10a562s" << false << true << cfValid;
        QTest::newRow("tax code wrong") << TaxCode << "RSSMRA85T10A562T" << false << false << cfWrong;
        QTest::newRow("tax code with a blank") << TaxCode << " RSSMRA85T10A562" << false << false << cfWrong;
        QTest::newRow("tax code 15") << TaxCode << "RSSMRA85T10A562" << true << false
                                     << "Attenzione: il codice fiscale deve essere composto da 16 caratteri "
                                        "alfanumerici.";

        const QString cardWrong =
            "Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
            "Non è quindi possibile fornire informazioni relative al tipo di carta di credito.";
        auto cardValid = [](const char* number, const char* type) {
            return QStringLiteral(
                       "Il numero di carta di credito %1 risulta valido.\r\n\r\n"
                       "La carta di credito è del tipo %2.")
                .arg(QLatin1String(number), QString::fromUtf8(type));
        };
        QTest::newRow("Visa") << Card << "4111111111111111" << false << true << cardValid("4111111111111111", "Visa");
        QTest::newRow("MasterCard") << Card << "5555555555554444" << false << true
                                    << cardValid("5555555555554444", "MasterCard");
        QTest::newRow("American Express")
            << Card << "378282246310005" << false << true << cardValid("378282246310005", "American Express");
        QTest::newRow("Diners") << Card << "30569309025904" << false << true
                                << cardValid("30569309025904", "Diner's Club / Carte Blanche");
        QTest::newRow("JCB") << Card << "3530111333300000" << false << true << cardValid("3530111333300000", "JCB");
        QTest::newRow("Discover") << Card << "6011111111111117" << false << true
                                  << cardValid("6011111111111117", "Discover");
        QTest::newRow("prefilled with blanks and dashes")
            << Card << " 4111-1111 1111-1111 " << false << true << cardValid("4111-1111 1111-1111", "Visa");
        QTest::newRow("Luhn-valid, prefix 32") << Card << "3200000000000002" << false << false << cardWrong;
        QTest::newRow("Luhn-valid, starts with 2") << Card << "2223003122003222" << false << false << cardWrong;
        QTest::newRow("single 0") << Card << "0" << false << false << cardWrong;
        QTest::newRow("no digit") << Card << "abc" << false << false << cardWrong;
        QTest::newRow("Luhn fails") << Card << "4111111111111112" << false << false << cardWrong;
        QTest::newRow("card blank") << Card << "   " << true << false
                                    << "Attenzione: immettere il numero di carta di credito prima di premere il "
                                       "pulsante di controllo.";

        const QString ibanLength = "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.";
        QTest::newRow("IBAN valid") << Iban << "IT60X0542811101000000123456" << false << true
                                    << "L'IBAN digitato è VALIDO.";
        QTest::newRow("IBAN trimmed") << Iban << "  IT60X0542811101000000123456 " << false << true
                                      << "L'IBAN digitato è VALIDO.";
        QTest::newRow("IBAN wrong check digits")
            << Iban << "IT61X0542811101000000123456" << false << false << "Attenzione: l'IBAN digitato è ERRATO!";
        QTest::newRow("22 characters and 5 blanks")
            << Iban << "GB82 WEST 1234 5698 7654 32" << false << true << "L'IBAN digitato è VALIDO.";
        QTest::newRow("IBAN 26") << Iban << "IT60X054281110100000012345" << true << false << ibanLength;
        QTest::newRow("IBAN of another length") << Iban << "GB82WEST12345698765432" << true << false << ibanLength;
        // clang-format on
    }
    void verdicts()
    {
        QFETCH(Which, which);
        QFETCH(QString, text);
        QFETCH(bool, staysOpen);
        QFETCH(bool, notice);
        QFETCH(QString, message);
        const CheckVerdict verdict = description(which).check(text);
        QCOMPARE(verdict.staysOpen, staysOpen);
        QCOMPARE(verdict.kind, notice ? Kind::Notice : Kind::Warning);
        QCOMPARE(verdict.text, message);
    }

    void vatNumberThroughKeys()
    {
        TfrmPartitaIva form(nullptr);
        QVERIFY(showActive(&form));
        QLineEdit* e = edit(&form);
        QTest::keyClicks(e, "12a3 4-5b67058799");
        QCOMPARE(e->text(), QStringLiteral("12345670587"));  // letters, blanks, signs and the 12th digit dropped
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(button(&form, "btnControlla")->hasFocus());
        QVERIFY(Messages::shown().isEmpty());

        QTest::mouseClick(button(&form, "btnControlla"), Qt::LeftButton);
        expectShown(Kind::Warning, "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
        QVERIFY(form.isVisible());
        QVERIFY(e->hasFocus());

        QTest::keyClick(e, Qt::Key_7);
        QTest::mouseClick(button(&form, "btnControlla"), Qt::LeftButton);
        expectShown(Kind::Notice,
                    "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                    "E' stato rilasciato dall'Ufficio IVA del Comune di Roma 1.");
        QVERIFY(!form.isVisible());
    }

    // The maximum length holds for typing: a longer text handed over by the
    // opener (an all-digit tax code) stays whole and gets the length warning.
    void longerPrefillStaysWhole()
    {
        TfrmPartitaIva form(nullptr);
        QLineEdit* e = edit(&form);
        form.window().prefill(QStringLiteral("1234567058712345"));
        QVERIFY(showActive(&form));
        QTest::keyClick(e, Qt::Key_Right);
        QTest::keyClick(e, Qt::Key_9);
        QCOMPARE(e->text(), QStringLiteral("1234567058712345"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("123456705871234"));
        QTest::mouseClick(button(&form, "btnControlla"), Qt::LeftButton);
        expectShown(Kind::Warning, "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
        QVERIFY(form.isVisible());
    }

    void taxCodeThroughKeys()
    {
        TfrmCodFisc form(nullptr);
        QVERIFY(showActive(&form));
        QLineEdit* e = edit(&form);
        QTest::keyClicks(e, "  rssmra85t10a562");
        QCOMPARE(e->text(), QStringLiteral("RSSMRA85T10A562"));
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(button(&form, "btnControlla")->hasFocus());
        QTest::mouseClick(button(&form, "btnControlla"), Qt::LeftButton);
        expectShown(Kind::Warning, "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
        QVERIFY(form.isVisible());
        QVERIFY(e->hasFocus());

        QTest::keyClicks(e, "sX");  // the 17th character does not go in
        QCOMPARE(e->text(), QStringLiteral("RSSMRA85T10A562S"));
        QTest::mouseClick(button(&form, "btnControlla"), Qt::LeftButton);
        expectShown(Kind::Notice, "Il codice fiscale digitato è VALIDO.");
        QVERIFY(!form.isVisible());
    }

    void cardNumberThroughKeys()
    {
        TfrmCarta form(nullptr);
        QVERIFY(showActive(&form));
        QLineEdit* e = edit(&form);
        QTest::mouseClick(button(&form, "btnControlla"), Qt::LeftButton);
        expectShown(Kind::Warning,
                    "Attenzione: immettere il numero di carta di credito prima di premere il "
                    "pulsante di controllo.");
        QVERIFY(form.isVisible());
        QVERIFY(e->hasFocus());

        QTest::keyClicks(e, "4111 1111x1111-1111");
        QCOMPARE(e->text(), QStringLiteral("4111111111111111"));
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(button(&form, "btnControlla")->hasFocus());
        QVERIFY(Messages::shown().isEmpty());
        QTest::keyClick(button(&form, "btnControlla"), Qt::Key_Space);
        expectShown(Kind::Notice,
                    "Il numero di carta di credito 4111111111111111 risulta valido.\r\n\r\n"
                    "La carta di credito è del tipo Visa.");
        QVERIFY(!form.isVisible());
    }

    void ibanThroughKeys()
    {
        TfrmIban form(nullptr);
        QVERIFY(showActive(&form));
        QLineEdit* e = edit(&form);
        QTest::keyClicks(e, "it60x054281110100000012345");
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(button(&form, "btnControlla")->hasFocus());
        QTest::mouseClick(button(&form, "btnControlla"), Qt::LeftButton);
        expectShown(Kind::Warning, "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
        QVERIFY(form.isVisible());

        // A blank typed after a group vanishes at its key release, and lower
        // case turns upper.
        e->clear();
        QTest::keyClicks(e, "it60 x054 2811 1010 0000 0123 456");
        QCOMPARE(e->text(), QStringLiteral("IT60X0542811101000000123456"));
        QTest::mouseClick(button(&form, "btnControlla"), Qt::LeftButton);
        expectShown(Kind::Notice, "L'IBAN digitato è VALIDO.");
        QVERIFY(!form.isVisible());
    }

    // A check button pressed by a key, a code, the check, its message
    // dismissed by a key: the focus is back on the check button. The window
    // system here, as a busy machine's, activates no window as the two
    // dialogs go.
    void focusBackOnTheButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("dismiss");  // the key on the message
        const QList<QPair<const char*, const char*>> checks{{"btnCodFisc", "RSSMRA85T10A562S"},
                                                            {"btnIva", "12345670587"},
                                                            {"btnIban", "IT60X0542811101000000123456"},
                                                            {"btnCarta", "4111111111111111"}};
        const QList<QPair<const char*, int>> keys{{"Return", Qt::Key_Return},
                                                  {"Space", Qt::Key_Space},
                                                  {"Escape", Qt::Key_Escape}};
        for (const auto& [button, code] : checks)
            for (const auto& [keyName, key] : keys)
                QTest::addRow("%s, %s", button, keyName) << button << code << key;
    }
    void focusBackOnTheButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, code);
        QFETCH(int, dismiss);
        Messages::stopRecording();  // the message itself, dismissed by a key
        TfrmIstruttori editor;
        QVERIFY(showActive(&editor));
        auto* check = editor.findChild<QWidget*>(button);
        check->setFocus(Qt::TabFocusReason);
        bool dismissed = false;
        TestSupport::onNextModal([&](QWidget* dialog) {
            const auto closeAnyway = qScopeGuard([dialog] { dialog->close(); });  // fail below, not hang here
            QVERIFY(showActive(dialog));
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), code);
            press(Qt::Key_Return);  // to "Controlla"
            TestSupport::onNextModal(
                [&](QWidget* message) {
                    const auto closeMessage = qScopeGuard([message] { message->close(); });
                    QVERIFY(showActive(message));
                    press(Qt::Key(dismiss));
                    dismissed = !message->isVisible();
                },
                dialog);
            press(Qt::Key_Return);
        });
        press(Qt::Key_Return);
        QVERIFY(dismissed);
        QVERIFY(QTest::qWaitFor([&editor] { return QApplication::activeWindow() == &editor; }));
        QCOMPARE(QApplication::focusWidget(), check);
        press(Qt::Key_Tab);  // and the keyboard goes on from there
        QVERIFY(QApplication::focusWidget() != check);
        QCOMPARE(QApplication::focusWidget()->window(), &editor);
    }

    // The opener's entry point: modal, owned by the opener, prefilled, gone
    // once closed.
    void openFromOwner_data()
    {
        // clang-format off
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("text");
        QTest::newRow("VAT number") << Vat << "frmPartitaIva"
                                    << "12345670587";
        QTest::newRow("tax code") << TaxCode << "frmCodFisc"
                                  << "RSSMRA85T10A562S";
        QTest::newRow("card") << Card << "frmCarta"
                              << "4111 1111 1111 1111";
        QTest::newRow("IBAN") << Iban << "frmIban"
                              << "IT60X0542811101000000123456";
        // clang-format on
    }
    void openFromOwner()
    {
        QFETCH(Which, which);
        QFETCH(QString, formName);
        QFETCH(QString, text);
        QWidget owner;
        owner.show();
        bool seen = false;
        TestSupport::onNextModal([&](QWidget* w) {
            seen = true;
            QCOMPARE(w->objectName(), formName);
            QCOMPARE(w->parentWidget(), &owner);
            QCOMPARE(edit(w)->text(), text);
            QTest::mouseClick(button(w, "btnChiudi"), Qt::LeftButton);
        });
        switch (which) {
        case Vat: TfrmPartitaIva::open(&owner, text); break;
        case TaxCode: TfrmCodFisc::open(&owner, text); break;
        case Card: TfrmCarta::open(&owner, text); break;
        case Iban: TfrmIban::open(&owner, text); break;
        }
        QVERIFY(seen);
        QVERIFY(owner.findChildren<QDialog*>().isEmpty());
        QVERIFY(Messages::shown().isEmpty());
    }
};

QTEST_MAIN(TestIdentifierDialogs)
#include "test_identifier_dialogs.moc"
