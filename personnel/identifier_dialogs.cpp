#include "personnel/identifier_dialogs.h"

#include "base/textrules.h"
#include "personnel/identifier_checks.h"

namespace {
using KeyHandler::InputRule;

const QString kParagraph = QStringLiteral("\r\n\r\n");

CheckVerdict keepOpen(const QString& warning) { return {true, Messages::Kind::Warning, warning}; }
CheckVerdict valid(const QString& notice) { return {false, Messages::Kind::Notice, notice}; }
CheckVerdict wrong(const QString& warning) { return {false, Messages::Kind::Warning, warning}; }

CheckVerdict checkVatNumber(const QString& editText)
{
    const QString text = TextRules::upperAZ(editText);
    if (text.size() != 11)
        return keepOpen(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
    if (!CheckPIVA(text))
        return wrong(QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") + kParagraph
                     + QStringLiteral("Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo "
                                      "ha rilasciato."));
    const QString first = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
    const QString office = VatOfficeName(text.mid(7, 3));
    // An office code missing from the table names no office.
    if (office.isEmpty())
        return valid(first);
    return valid(first + kParagraph + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + office
                 + QStringLiteral("."));
}

CheckDescription vatNumberWindow()
{
    CheckDescription d;
    d.formName = QStringLiteral("frmPartitaIva");
    d.caption = QStringLiteral(" Controllo partita IVA");
    d.clientSize = QSize(480, 254);
    d.instruction = QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo.");
    d.editName = QStringLiteral("txtPartitaIva");
    d.editAccessibleName = QStringLiteral("Partita IVA");
    d.maxLength = 11;
    d.input = {InputRule::Digits, InputRule::Keep};
    d.check = checkVatNumber;
    return d;
}

CheckVerdict checkTaxCode(const QString& editText)
{
    const QString text = TextRules::upperAZ(editText);
    if (text.size() != 16)
        return keepOpen(
            QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
    if (CheckCF(text))
        return valid(QStringLiteral("Il codice fiscale digitato è VALIDO."));
    return wrong(QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
}

CheckDescription taxCodeWindow()
{
    CheckDescription d;
    d.formName = QStringLiteral("frmCodFisc");
    d.caption = QStringLiteral(" Controllo codice fiscale");
    d.clientSize = QSize(478, 254);
    d.instruction = QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo.");
    d.editName = QStringLiteral("txtCodFisc");
    d.editAccessibleName = QStringLiteral("Codice fiscale");
    d.maxLength = 16;
    d.input = {InputRule::AnyKey, InputRule::TrimUpper};
    d.check = checkTaxCode;
    return d;
}

CheckVerdict checkCardNumber(const QString& editText)
{
    const QString number = TextRules::trim(editText);
    if (number.isEmpty())
        return keepOpen(QStringLiteral(
            "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo."));
    // A number whose type is unknown is reported as wrong, whatever the
    // reason: also one that passes the test with a prefix of no known type.
    const QString type = CardType(Vc(editText), number);
    if (type.isEmpty())
        return wrong(QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") + kParagraph
                     + QStringLiteral("Non è quindi possibile fornire informazioni relative al tipo di carta di "
                                      "credito."));
    return valid(QStringLiteral("Il numero di carta di credito ") + number + QStringLiteral(" risulta valido.")
                 + kParagraph + QStringLiteral("La carta di credito è del tipo ") + type + QStringLiteral("."));
}

CheckDescription cardNumberWindow()
{
    CheckDescription d;
    d.formName = QStringLiteral("frmCarta");
    d.caption = QStringLiteral(" Controllo carta di credito");
    d.clientSize = QSize(519, 254);
    d.instruction = QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo.");
    d.editName = QStringLiteral("txtNumero");
    d.editAccessibleName = QStringLiteral("Numero della carta di credito");
    d.maxLength = 30;
    d.input = {InputRule::Digits, InputRule::TrimUpper};
    d.check = checkCardNumber;
    return d;
}

CheckVerdict checkIban(const QString& editText)
{
    const QString iban = TextRules::trim(editText);
    if (iban.size() != 27)
        return keepOpen(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
    if (CheckIBAN(iban))
        return valid(QStringLiteral("L'IBAN digitato è VALIDO."));
    return wrong(QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
}

CheckDescription ibanWindow()
{
    CheckDescription d;
    d.formName = QStringLiteral("frmIban");
    d.caption = QStringLiteral(" Controllo IBAN");
    d.clientSize = QSize(608, 270);
    d.instruction = QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo.");
    d.editName = QStringLiteral("txtIban");
    d.editAccessibleName = QStringLiteral("IBAN");
    d.maxLength = 27;
    d.input = {InputRule::AnyKey, InputRule::TrimUpper};
    d.check = checkIban;
    return d;
}
}

CheckDescription checkDescription(IdentifierCheck which)
{
    switch (which) {
    case IdentifierCheck::PartitaIva: return vatNumberWindow();
    case IdentifierCheck::CodFisc: return taxCodeWindow();
    case IdentifierCheck::Carta: return cardNumberWindow();
    case IdentifierCheck::Iban: return ibanWindow();
    }
    return {};
}
