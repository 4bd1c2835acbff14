#include "reports/list_report.h"

#include "base/messages.h"
#include "base/program.h"
#include "base/regional.h"
#include "reports/report_printer.h"
#include "reports/report_templates.h"

namespace ListReport {

Report build(const QString& title, const QStringList& lines)
{
    Report report = ReportTemplates::riepilogoDati();
    report.setMemoText(QStringLiteral("txtTitolo"), title);
    const double memoHeight = ReportUnits::toMm(double(lines.size()) * ReportTemplates::listLineUnits);
    report.setMemoLines(QStringLiteral("txtRiepilogo"), lines, memoHeight);
    report.findBand(QStringLiteral("MasterData"))->height =
        memoHeight + ReportUnits::toMm(ReportTemplates::listBandExtraUnits);
    report.setMemoText(QStringLiteral("txtPagina"),
                       QStringLiteral("Stampa eseguita in data ") + Regional::dateToText(Program::today()));
    report.prepare();
    return report;
}

bool print(QWidget* parent, const QString& title, const QStringList& lines)
{
    const Report report = build(title, lines);
    switch (ReportPrinter::print(report, parent)) {
    case ReportPrinter::Result::Printed: return true;
    case ReportPrinter::Result::Cancelled: return false;
    case ReportPrinter::Result::Failed: break;
    }
    Messages::error(parent, ReportPrinter::failureText());
    return false;
}

bool printToPdf(const QString& path, const QString& title, const QStringList& lines)
{
    return ReportPrinter::printToPdf(build(title, lines), path);
}
}
