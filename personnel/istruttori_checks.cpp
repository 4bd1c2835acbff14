#include "personnel/istruttori_checks.h"

#include "base/textrules.h"
#include "personnel/contract_date.h"

namespace IstruttoriChecks {

namespace {
using Messages::Kind;

QString required(const QString& what)
{
    return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") + what + QLatin1Char('.');
}

QString noSuchDate(const QString& which, const QString& text)
{
    return Messages::
        joinSentences(QStringLiteral("Attenzione: la data di ") + which + QStringLiteral(" del contratto ")
                          + TextRules::trim(text) + QStringLiteral(" non esiste."),
                      QStringLiteral(
                          "Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa."));
}
}

std::optional<Failure> firstFailure(const Card& card)
{
    if (TextRules::isBlank(card.cognome))
        return Failure{Kind::Warning, required(QStringLiteral("il cognome del lavoratore")), QStringLiteral("Cognome")};
    if (TextRules::isBlank(card.nome))
        return Failure{Kind::Warning, required(QStringLiteral("il nome del lavoratore")), QStringLiteral("Nome")};
    if (TextRules::isBlank(card.decorrenza))
        return Failure{Kind::Warning, required(QStringLiteral("la data di decorrenza del contratto di assunzione")),
                       QStringLiteral("Decorrenza")};
    if (TextRules::isBlank(card.scadenza))
        return Failure{Kind::Warning, required(QStringLiteral("la data di scadenza del contratto di assunzione")),
                       QStringLiteral("Scadenza")};
    if (!IsDate(card.decorrenza))
        return Failure{Kind::Plain, noSuchDate(QStringLiteral("decorrenza"), card.decorrenza),
                       QStringLiteral("Decorrenza")};
    if (!IsDate(card.scadenza))
        return Failure{Kind::Plain, noSuchDate(QStringLiteral("scadenza"), card.scadenza), QStringLiteral("Scadenza")};
    if (ContractDate::toDate(card.decorrenza) > ContractDate::toDate(card.scadenza))
        return Failure{Kind::Plain,
                       Messages::
                           joinSentences(QStringLiteral("Attenzione: la data di scadenza del contratto (")
                                             + TextRules::trim(card.scadenza)
                                             + QStringLiteral(") non può essere anteriore a quella di decorrenza (")
                                             + TextRules::trim(card.decorrenza) + QStringLiteral(")."),
                                         QStringLiteral(
                                             "Per poter salvare la scheda è necessario indicare un intervallo di tempo "
                                             "valido.")),
                       QString()};
    if (TextRules::isBlank(card.preavviso))
        return Failure{Kind::Warning, required(QStringLiteral("i giorni di preavviso")), QStringLiteral("Preavviso")};
    return std::nullopt;
}
}
