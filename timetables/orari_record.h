#pragma once
#include "common/records/record_schema.h"

#include <QString>

// One timetable scheme of "Orari.pro".
inline constexpr FieldSpec kSchedaOrarioFields[] = {
    {"Nome", 50},         {"Periodo", 50},       {"Sede", 50},         {"Disposizioni", 250},
    {"Annotazioni", 250}, KALVENOR_TWELVE_SLOTS, KALVENOR_ATTACHMENTS,
};
inline constexpr RecordSchema TSchedaOrario = makeSchema(kSchedaOrarioFields);

static_assert(TSchedaOrario.count == 47);
static_assert(TSchedaOrario.size() == 3757);
static_assert(TSchedaOrario.offsetOf("Periodo") == 51);
static_assert(TSchedaOrario.offsetOf("Sede") == 102);
static_assert(TSchedaOrario.offsetOf("Disposizioni") == 153);
static_assert(TSchedaOrario.offsetOf("Annotazioni") == 404);
static_assert(TSchedaOrario.offsetOf("Inizio01") == 655);
static_assert(TSchedaOrario.offsetOf("Fine01") == 661);
static_assert(TSchedaOrario.offsetOf("Attivita01") == 667);
static_assert(TSchedaOrario.offsetOf("Inizio12") == 655 + 133 * 11);
static_assert(TSchedaOrario.offsetOf("Attivita12") == 667 + 133 * 11);
static_assert(TSchedaOrario.offsetOf("File01") == 2251);
static_assert(TSchedaOrario.offsetOf("File02") == 2502);
static_assert(TSchedaOrario.offsetOf("File03") == 2753);
static_assert(TSchedaOrario.offsetOf("Desc01") == 3004);
static_assert(TSchedaOrario.offsetOf("Desc02") == 3255);
static_assert(TSchedaOrario.offsetOf("Desc03") == 3506);

namespace Orari {
inline QString fileName() { return QStringLiteral("Orari.pro"); }
}
