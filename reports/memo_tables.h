#pragma once
#include "reports/record_print.h"

#include <QList>

// What each one-record print puts into the memos of its template, in the
// order it sets them (the footer txtCalce follows), read from the controls
// of the editor that opened the print.
namespace MemoTables {
QList<MemoSource> orario();       // timetable editor, "Orario di Lavoro"
QList<MemoSource> turno();        // daily editor, "Turno di Lavoro"
QList<MemoSource> settimanale();  // weekly editor, the weekly "Turno di Lavoro"
QList<MemoSource> lavoratore();   // personnel editor, "Scheda Lavoratore"
}
