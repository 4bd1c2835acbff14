#include "timetables/stampa_orario.h"

#include "base/modal_dialog.h"
#include "reports/memo_tables.h"
#include "reports/report_templates.h"

TfrmStampaOrario::TfrmStampaOrario(QWidget* owner)
    : QDialog(owner), dialog(this, {RecordPrint::Form::Print, ReportTemplates::orarioDiLavoro(), memoTable()})
{
    setObjectName(QStringLiteral("frmStampaOrario"));
}

QList<MemoSource> TfrmStampaOrario::memoTable() { return MemoTables::orario(); }

void TfrmStampaOrario::open(QWidget* owner) { ModalDialog<TfrmStampaOrario>(owner).exec(); }
