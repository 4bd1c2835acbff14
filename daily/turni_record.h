#pragma once
#include "common/records/record_schema.h"

// One daily shift table of a year's register ("YYYY.ore").
// Its twelve workers: a list of fields that ends in a brace (see record_schema.h).
// clang-format off
#define KALVENOR_WORKERS                                                                                      \
    {"Lavoratore01", 120}, {"Lavoratore02", 120}, {"Lavoratore03", 120}, {"Lavoratore04", 120},               \
    {"Lavoratore05", 120}, {"Lavoratore06", 120}, {"Lavoratore07", 120}, {"Lavoratore08", 120},               \
    {"Lavoratore09", 120}, {"Lavoratore10", 120}, {"Lavoratore11", 120}, {"Lavoratore12", 120}
// clang-format on

inline constexpr FieldSpec kSchedaTurniFields[] = {
    {"Nome", 50},         {"Data", 10},          {"Periodo", 50},  {"Sede", 50},         {"Disposizioni", 250},
    {"Annotazioni", 250}, KALVENOR_TWELVE_SLOTS, KALVENOR_WORKERS, KALVENOR_ATTACHMENTS,
};
inline constexpr RecordSchema TSchedaTurni = makeSchema(kSchedaTurniFields);

static_assert(TSchedaTurni.count == 60);
static_assert(TSchedaTurni.size() == 5220);
static_assert(TSchedaTurni.offsetOf("Data") == 51);
static_assert(TSchedaTurni.offsetOf("Periodo") == 62);
static_assert(TSchedaTurni.offsetOf("Sede") == 113);
static_assert(TSchedaTurni.offsetOf("Disposizioni") == 164);
static_assert(TSchedaTurni.offsetOf("Annotazioni") == 415);
static_assert(TSchedaTurni.offsetOf("Inizio01") == 666);
static_assert(TSchedaTurni.offsetOf("Fine07") == 1470);
static_assert(TSchedaTurni.offsetOf("Attivita12") == 2141);
static_assert(TSchedaTurni.offsetOf("Lavoratore01") == 2262);
static_assert(TSchedaTurni.offsetOf("Lavoratore12") == 3593);
static_assert(TSchedaTurni.offsetOf("File01") == 3714);
static_assert(TSchedaTurni.offsetOf("File03") == 4216);
static_assert(TSchedaTurni.offsetOf("Desc01") == 4467);
static_assert(TSchedaTurni.offsetOf("Desc03") == 4969);
