#include "daily/stampa_turno.h"

#include "reports/memo_tables.h"
#include "reports/report_templates.h"

TfrmStampaTurno::TfrmStampaTurno(QWidget* owner)
    : QDialog(owner), dialog(this, {RecordPrint::Form::Print, ReportTemplates::turnoDiLavoro(), MemoTables::turno()})
{
    setObjectName(QStringLiteral("frmStampaTurno"));
}

TfrmAnteprimaTurno::TfrmAnteprimaTurno(QWidget* owner)
    : QDialog(owner), dialog(this, {RecordPrint::Form::Preview, ReportTemplates::turnoDiLavoro(), MemoTables::turno()})
{
    setObjectName(QStringLiteral("frmAnteprimaTurno"));
}
