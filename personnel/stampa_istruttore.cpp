#include "personnel/stampa_istruttore.h"

#include "base/modal_dialog.h"
#include "reports/memo_tables.h"
#include "reports/report_templates.h"

namespace {
RecordPrint::Setup card(RecordPrint::Form form)
{
    return {form, ReportTemplates::schedaLavoratore(), MemoTables::lavoratore(), QPageLayout::Portrait};
}
}

TfrmStampaIstruttore::TfrmStampaIstruttore(QWidget* owner)
    : QDialog(owner), dialog(this, card(RecordPrint::Form::Print))
{
    setObjectName(QStringLiteral("frmStampaIstruttore"));
}

void TfrmStampaIstruttore::open(QWidget* owner) { ModalDialog<TfrmStampaIstruttore>(owner).exec(); }

TfrmAnteprimaIstruttore::TfrmAnteprimaIstruttore(QWidget* owner)
    : QDialog(owner), dialog(this, card(RecordPrint::Form::Preview))
{
    setObjectName(QStringLiteral("frmAnteprimaIstruttore"));
}

void TfrmAnteprimaIstruttore::open(QWidget* owner) { ModalDialog<TfrmAnteprimaIstruttore>(owner).exec(); }
