#pragma once
#include "reports/report.h"

#include <QString>
#include <QStringList>

class QWidget;

// The printed result list of the finders and lists: "Riepilogo dati" on as
// many A4 landscape sheets as the lines need, the title at the top of the
// first sheet, the lines in a fixed-pitch font, the footer after the last line.
namespace ListReport {

// The laid-out report (already prepared).
Report build(const QString& title, const QStringList& lines);

// Print dialog, then the printer; false when nothing was printed (cancelled,
// or a failure, which has been reported to the user).
bool print(QWidget* parent, const QString& title, const QStringList& lines);

// Straight to a PDF file; false when the file cannot be written.
bool printToPdf(const QString& path, const QString& title, const QStringList& lines);
}
