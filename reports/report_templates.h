#pragma once
#include "reports/report.h"

// The report templates of the program, as data. Every page is A4 with 10 mm
// margins; positions are millimetres from the top-left corner of the
// printable area.
namespace ReportTemplates {

// "Orario di Lavoro": one timetable scheme on one landscape sheet.
Report orarioDiLavoro();

// "Turno di Lavoro": one daily shift table on one landscape sheet.
Report turnoDiLavoro();

// "Turno di Lavoro" of a week: twelve slots by seven days on one landscape sheet.
Report turnoSettimanale();

// "Scheda Lavoratore": one worker card on one portrait sheet.
Report schedaLavoratore();

// "Riepilogo dati": a printed result list; title band (txtTitolo), master
// band (txtRiepilogo, one line per list line) and footer band (txtPagina).
Report riepilogoDati();

// The height of one line of txtRiepilogo, in report units (1/96 inch), and
// what the master band adds below its memo.
constexpr double listLineUnits = 12.822;
constexpr double listBandExtraUnits = 10;
}
