#pragma once
#include "common/records/record_schema.h"

// One weekly shift table of a year's register ("YYYY.set").

// Lists of fields that end in a brace (see record_schema.h).
// clang-format off
// The start and end time of a slot, numbered "01" to "12".
#define KALVENOR_TIMES(nn) {"Inizio" #nn, 5}, {"Fine" #nn, 5}
// The workers on duty on one day in each of the twelve slots.
#define KALVENOR_DAY(day)                                                                                 \
    {#day "01", 40}, {#day "02", 40}, {#day "03", 40}, {#day "04", 40}, {#day "05", 40}, {#day "06", 40}, \
    {#day "07", 40}, {#day "08", 40}, {#day "09", 40}, {#day "10", 40}, {#day "11", 40}, {#day "12", 40}
// clang-format on

inline constexpr FieldSpec kSchedaSettimanaleFields[] = {
    {"Nome", 50},
    {"DataInizio", 10},
    {"DataFine", 10},
    {"Sede", 50},
    {"Disposizioni", 250},
    {"Annotazioni", 250},
    KALVENOR_TIMES(01),
    KALVENOR_TIMES(02),
    KALVENOR_TIMES(03),
    KALVENOR_TIMES(04),
    KALVENOR_TIMES(05),
    KALVENOR_TIMES(06),
    KALVENOR_TIMES(07),
    KALVENOR_TIMES(08),
    // 121 reserved bytes that nothing reads or sets; zero in every record we write.
    afterGap(121, {"Inizio09", 5}),
    {"Fine09", 5},
    KALVENOR_TIMES(10),
    KALVENOR_TIMES(11),
    KALVENOR_TIMES(12),
    KALVENOR_DAY(Lun),
    KALVENOR_DAY(Mar),
    KALVENOR_DAY(Mer),
    KALVENOR_DAY(Gio),
    KALVENOR_DAY(Ven),
    KALVENOR_DAY(Sab),
    KALVENOR_DAY(Dom),
    KALVENOR_ATTACHMENTS,
};
inline constexpr RecordSchema TSchedaSettimanale = makeSchema(kSchedaSettimanaleFields);

#undef KALVENOR_TIMES
#undef KALVENOR_DAY

static_assert(TSchedaSettimanale.count == 120);
static_assert(TSchedaSettimanale.size() == 5841);
static_assert(TSchedaSettimanale.offsetOf("DataInizio") == 51);
static_assert(TSchedaSettimanale.offsetOf("DataFine") == 62);
static_assert(TSchedaSettimanale.offsetOf("Sede") == 73);
static_assert(TSchedaSettimanale.offsetOf("Disposizioni") == 124);
static_assert(TSchedaSettimanale.offsetOf("Annotazioni") == 375);
static_assert(TSchedaSettimanale.offsetOf("Inizio01") == 626);
static_assert(TSchedaSettimanale.offsetOf("Fine01") == 632);
static_assert(TSchedaSettimanale.offsetOf("Inizio08") == 626 + 12 * 7);
static_assert(TSchedaSettimanale.endOf("Fine08") == 722);
static_assert(TSchedaSettimanale.offsetOf("Inizio09") == 843);
static_assert(TSchedaSettimanale.offsetOf("Fine09") == 849);
static_assert(TSchedaSettimanale.offsetOf("Fine12") == 849 + 12 * 3);
static_assert(TSchedaSettimanale.endOf("Fine12") == 891);
static_assert(TSchedaSettimanale.offsetOf("Lun01") == 891);
static_assert(TSchedaSettimanale.offsetOf("Lun12") == 1342);
static_assert(TSchedaSettimanale.offsetOf("Mar01") == 1383);
static_assert(TSchedaSettimanale.offsetOf("Mer03") == 1957);
static_assert(TSchedaSettimanale.offsetOf("Dom01") == 3843);
static_assert(TSchedaSettimanale.offsetOf("Dom12") == 4294);
static_assert(TSchedaSettimanale.endOf("Dom12") == 4335);
static_assert(TSchedaSettimanale.offsetOf("File01") == 4335);
static_assert(TSchedaSettimanale.offsetOf("File02") == 4586);
static_assert(TSchedaSettimanale.offsetOf("File03") == 4837);
static_assert(TSchedaSettimanale.offsetOf("Desc01") == 5088);
static_assert(TSchedaSettimanale.offsetOf("Desc02") == 5339);
static_assert(TSchedaSettimanale.offsetOf("Desc03") == 5590);
