#include "personnel/identifier_dialogs.h"
#include "base/textrules.h"
#include "personnel/identifier_checks.h"

namespace {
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

CheckVerdict checkIban(const QString& editText)
{
    const QString iban = TextRules::trim(editText);
    if (iban.size() != 27)
        return keepOpen(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
    if (CheckIBAN(iban))
        return valid(QStringLiteral("L'IBAN digitato è VALIDO."));
    return wrong(QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
}

using KeyHandler::InputRule;
}

CheckDescription checkDescription(IdentifierCheck which)
{
    switch (which) {
    case IdentifierCheck::PartitaIva:
        return {QStringLiteral("frmPartitaIva"),
                QStringLiteral(" Controllo partita IVA"),
                QSize(480, 254),
                QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
                QStringLiteral("txtPartitaIva"),
                QStringLiteral("Partita IVA"),
                11,
                {InputRule::Digits, InputRule::Keep},
                checkVatNumber};
    case IdentifierCheck::CodFisc:
        return {QStringLiteral("frmCodFisc"),
                QStringLiteral(" Controllo codice fiscale"),
                QSize(478, 254),
                QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                QStringLiteral("txtCodFisc"),
                QStringLiteral("Codice fiscale"),
                16,
                {InputRule::AnyKey, InputRule::TrimUpper},
                checkTaxCode};
    case IdentifierCheck::Carta:
        return {QStringLiteral("frmCarta"),
                QStringLiteral(" Controllo carta di credito"),
                QSize(519, 254),
                QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
                QStringLiteral("txtNumero"),
                QStringLiteral("Numero della carta di credito"),
                30,
                {InputRule::Digits, InputRule::TrimUpper},
                checkCardNumber};
    case IdentifierCheck::Iban:
        return {QStringLiteral("frmIban"),
                QStringLiteral(" Controllo IBAN"),
                QSize(608, 270),
                QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
                QStringLiteral("txtIban"),
                QStringLiteral("IBAN"),
                27,
                {InputRule::AnyKey, InputRule::TrimUpper},
                checkIban};
    }
    return {};
}
