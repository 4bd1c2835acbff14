#pragma once
#include <QString>

#include <functional>

class QPrinter;
class QWidget;
class Report;

// Where a prepared report goes: a printer chosen by the user, the preview
// window, or a PDF file. The print dialog and the preview sit behind
// replaceable functions so that tests print to a file instead.
namespace ReportPrinter {

enum class Result { Printed, Cancelled, Failed };

// Shows the print dialog (the default printer preselected, the report's
// sheet set) and prints the prepared pages; nothing prints on Cancel.
Result print(const Report& report, QWidget* parent);

// Shows the prepared pages modally in the preview window (print, zoom, full
// screen, page navigation and close) until the user closes it.
void preview(const Report& report, QWidget* parent);

// What the user is told when a print fails.
QString failureText();

// Writes the prepared pages to a PDF file, replacing it.
bool printToPdf(const Report& report, const QString& path);

// --- Test seams; an empty value restores the normal behaviour. ---

// Stands in for the print dialog: sets up the printer and returns false to
// cancel. Runs after the printer got the report's sheet.
using PrintDialogFunction = std::function<bool(QPrinter& printer, QWidget* parent)>;
void setPrintDialogForTests(PrintDialogFunction dialog);
// Every print writes this PDF file (replacing it) instead of asking.
void setPdfOutputForTests(const QString& path);
// Stands in for the preview window; it receives the prepared report.
using PreviewFunction = std::function<void(const Report& report, QWidget* parent)>;
void setPreviewForTests(PreviewFunction preview);
}
