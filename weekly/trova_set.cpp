#include "weekly/trova_set.h"

#include "base/look.h"
#include "base/modal_dialog.h"
#include "common/editor/record_cycle.h"
#include "common/lists/list_window.h"
#include "reports/list_report.h"
#include "weekly/settimanale_record.h"

#include <QLabel>

ListDescription TfrmTrovaSet::description(QWidget* editor)
{
    ListDescription d;
    d.kind = QStringLiteral("TfrmTrovaSet");
    d.caption = QStringLiteral(" Trova turni di lavoro in archivio");
    d.schema = &TSchedaSettimanale;
    d.archivePath = RecordCycle::archiveOf(editor);
    d.criteria = {
        {QStringLiteral("lblCampo01"), QStringLiteral("Nome tabella turni:"), QStringLiteral("Nome")},
        {QStringLiteral("lblCampo03"), QStringLiteral("Sede operativa:"), QStringLiteral("Sede")},
        {QStringLiteral("lblCampo02"), QStringLiteral("Data inizio:"), QStringLiteral("DataInizio")},
        {QStringLiteral("lblCampo09"), QStringLiteral("Data fine:"), QStringLiteral("DataFine")},
        {QStringLiteral("lblCampo04"), QStringLiteral("Disposizioni organizzative:"), QStringLiteral("Disposizioni")},
        {QStringLiteral("lblCampo10"), QStringLiteral("Annotazioni:"), QStringLiteral("Annotazioni")},
    };
    // WeeklyListLine: the notes start at character 108.
    d.line = {
        {QString(), {QStringLiteral("Nome")}, 30},
        {QStringLiteral("  Da: "), {QStringLiteral("DataInizio")}, 10},
        {QStringLiteral("  A: "), {QStringLiteral("DataFine")}, 10},
        {QStringLiteral("  Sede: "), {QStringLiteral("Sede")}, 30},
        {QStringLiteral("  Note: "), {QStringLiteral("Annotazioni")}, 0},
    };
    d.printTitle = QStringLiteral("Riepilogo turni di lavoro");
    d.printList = &ListReport::print;
    d.targets = {{QStringLiteral("settimanale"), &RecordCycle::showIn}};
    return d;
}

TfrmTrovaSet::TfrmTrovaSet(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmTrovaSet"));
    list_ = std::make_unique<ListWindow>(this, description(owner));
    lblMemory = list_->lblMemory();
}

TfrmTrovaSet::~TfrmTrovaSet() = default;

void TfrmTrovaSet::open(QWidget* owner, const QString& token)
{
    ModalDialog<TfrmTrovaSet> window(owner);
    window->lblMemory->setText(token);
    window.exec();
}
