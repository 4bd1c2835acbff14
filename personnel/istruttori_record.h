#pragma once
#include "common/records/record_schema.h"

#include <QString>

// One worker card of the personnel register "Dipendenti.pro". The field order
// is also the order of the editor's Return chain.
inline constexpr FieldSpec kSchedaLavoratoreFields[] = {
    {"Cognome", 50},
    {"Nome", 50},
    {"CodFisc", 16},
    {"Sesso", 1},
    {"DataNasc", 10},
    {"ComuneNasc", 50},
    {"ProvNasc", 2},
    {"Iva", 11},
    {"Indirizzo", 50},
    {"Cap", 5},
    {"ComuneRes", 50},
    {"ProvRes", 2},
    {"Stato", 50},
    {"Familiari", 250},
    {"Recapito", 50},
    {"TelCasa", 50},
    {"TelCel", 50},
    {"TelUff", 50},
    {"Fax", 50},
    {"Email", 50},
    {"Qualifiche", 250},
    {"Professione", 50},
    {"Iban", 27},
    {"Intestatario", 50},
    {"Banca", 50},
    {"Carta", 50},
    {"ScadeCarta", 10},
    {"Prodotti", 250},
    {"Pagamento", 120},
    {"Note", 250},
    {"TipoDoc", 50},
    {"NumDoc", 50},
    {"EnteRil", 50},
    {"DataRil", 10},
    {"DataSca", 10},
    {"Codice", 30},
    {"Categoria", 50},
    {"Zona", 50},
    {"Acquisto", 50},
    {"Decorrenza", 10},
    {"Scadenza", 10},
    {"Preavviso", 3},
    {"Totale", 15},
    {"Frazionamento", 50},
    {"Rata", 50},
    // The three paths come before the three descriptions, not in pairs.
    KALVENOR_ATTACHMENTS,
};
inline constexpr RecordSchema TSchedaLavoratore = makeSchema(kSchedaLavoratoreFields);

static_assert(TSchedaLavoratore.count == 51);
static_assert(TSchedaLavoratore.size() == 4043);
static_assert(TSchedaLavoratore.offsetOf("Cognome") == 0);
static_assert(TSchedaLavoratore.offsetOf("Nome") == 51);
static_assert(TSchedaLavoratore.offsetOf("CodFisc") == 102);
static_assert(TSchedaLavoratore.offsetOf("Sesso") == 119);
static_assert(TSchedaLavoratore.offsetOf("DataNasc") == 121);
static_assert(TSchedaLavoratore.offsetOf("ComuneNasc") == 132);
static_assert(TSchedaLavoratore.offsetOf("ProvNasc") == 183);
static_assert(TSchedaLavoratore.offsetOf("Iva") == 186);
static_assert(TSchedaLavoratore.offsetOf("Indirizzo") == 198);
static_assert(TSchedaLavoratore.offsetOf("Cap") == 249);
static_assert(TSchedaLavoratore.offsetOf("ComuneRes") == 255);
static_assert(TSchedaLavoratore.offsetOf("ProvRes") == 306);
static_assert(TSchedaLavoratore.offsetOf("Stato") == 309);
static_assert(TSchedaLavoratore.offsetOf("Familiari") == 360);
static_assert(TSchedaLavoratore.offsetOf("Recapito") == 611);
static_assert(TSchedaLavoratore.offsetOf("TelCasa") == 662);
static_assert(TSchedaLavoratore.offsetOf("TelCel") == 713);
static_assert(TSchedaLavoratore.offsetOf("TelUff") == 764);
static_assert(TSchedaLavoratore.offsetOf("Fax") == 815);
static_assert(TSchedaLavoratore.offsetOf("Email") == 866);
static_assert(TSchedaLavoratore.offsetOf("Qualifiche") == 917);
static_assert(TSchedaLavoratore.offsetOf("Professione") == 1168);
static_assert(TSchedaLavoratore.offsetOf("Iban") == 1219);
static_assert(TSchedaLavoratore.offsetOf("Intestatario") == 1247);
static_assert(TSchedaLavoratore.offsetOf("Banca") == 1298);
static_assert(TSchedaLavoratore.offsetOf("Carta") == 1349);
static_assert(TSchedaLavoratore.offsetOf("ScadeCarta") == 1400);
static_assert(TSchedaLavoratore.offsetOf("Prodotti") == 1411);
static_assert(TSchedaLavoratore.offsetOf("Pagamento") == 1662);
static_assert(TSchedaLavoratore.offsetOf("Note") == 1783);
static_assert(TSchedaLavoratore.offsetOf("TipoDoc") == 2034);
static_assert(TSchedaLavoratore.offsetOf("NumDoc") == 2085);
static_assert(TSchedaLavoratore.offsetOf("EnteRil") == 2136);
static_assert(TSchedaLavoratore.offsetOf("DataRil") == 2187);
static_assert(TSchedaLavoratore.offsetOf("DataSca") == 2198);
static_assert(TSchedaLavoratore.offsetOf("Codice") == 2209);
static_assert(TSchedaLavoratore.offsetOf("Categoria") == 2240);
static_assert(TSchedaLavoratore.offsetOf("Zona") == 2291);
static_assert(TSchedaLavoratore.offsetOf("Acquisto") == 2342);
static_assert(TSchedaLavoratore.offsetOf("Decorrenza") == 2393);
static_assert(TSchedaLavoratore.offsetOf("Scadenza") == 2404);
static_assert(TSchedaLavoratore.offsetOf("Preavviso") == 2415);
static_assert(TSchedaLavoratore.offsetOf("Totale") == 2419);
static_assert(TSchedaLavoratore.offsetOf("Frazionamento") == 2435);
static_assert(TSchedaLavoratore.offsetOf("Rata") == 2486);
static_assert(TSchedaLavoratore.offsetOf("File01") == 2537);
static_assert(TSchedaLavoratore.offsetOf("File02") == 2788);
static_assert(TSchedaLavoratore.offsetOf("File03") == 3039);
static_assert(TSchedaLavoratore.offsetOf("Desc01") == 3290);
static_assert(TSchedaLavoratore.offsetOf("Desc02") == 3541);
static_assert(TSchedaLavoratore.offsetOf("Desc03") == 3792);

namespace Dipendenti {
inline QString fileName() { return QStringLiteral("Dipendenti.pro"); }
}
