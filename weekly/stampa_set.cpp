#include "weekly/stampa_set.h"

#include "reports/memo_tables.h"
#include "reports/report_templates.h"

TfrmStampaSet::TfrmStampaSet(QWidget* owner)
    : QDialog(owner),
      dialog(this, {RecordPrint::Form::Print, ReportTemplates::turnoSettimanale(), MemoTables::settimanale()})
{
    setObjectName(QStringLiteral("frmStampaSet"));
}

TfrmAnteprimaSet::TfrmAnteprimaSet(QWidget* owner)
    : QDialog(owner),
      dialog(this, {RecordPrint::Form::Preview, ReportTemplates::turnoSettimanale(), MemoTables::settimanale()})
{
    setObjectName(QStringLiteral("frmAnteprimaSet"));
}
