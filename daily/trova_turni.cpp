#include "daily/trova_turni.h"

#include "base/look.h"
#include "base/modal_dialog.h"
#include "common/editor/record_cycle.h"
#include "common/lists/list_window.h"
#include "daily/turni_record.h"
#include "reports/list_report.h"

#include <QLabel>

ListDescription TfrmTrovaTurni::description(QWidget* editor)
{
    ListDescription d;
    d.kind = QStringLiteral("TfrmTrovaTurni");
    d.caption = QStringLiteral(" Trova turni di lavoro in archivio");
    d.schema = &TSchedaTurni;
    d.archivePath = RecordCycle::archiveOf(editor);
    d.criteria = {
        {QStringLiteral("lblCampo01"), QStringLiteral("Nome tabella turni:"), QStringLiteral("Nome")},
        {QStringLiteral("lblCampo02"), QStringLiteral("Data:"), QStringLiteral("Data")},
        {QStringLiteral("lblCampo03"), QStringLiteral("Sede operativa:"), QStringLiteral("Sede")},
        {QStringLiteral("lblCampo04"), QStringLiteral("Disposizioni organizzative:"), QStringLiteral("Disposizioni")},
        {QStringLiteral("lblCampo05"), QStringLiteral("Turnista 1:"), QStringLiteral("Lavoratore01")},
        {QStringLiteral("lblCampo06"), QStringLiteral("Turnista 2:"), QStringLiteral("Lavoratore02")},
        {QStringLiteral("lblCampo07"), QStringLiteral("Turnista 3:"), QStringLiteral("Lavoratore03")},
        {QStringLiteral("lblCampo08"), QStringLiteral("Turnista 4:"), QStringLiteral("Lavoratore04")},
        {QStringLiteral("lblCampo09"), QStringLiteral("Turnista 5:"), QStringLiteral("Lavoratore05")},
        {QStringLiteral("lblCampo10"), QStringLiteral("Annotazioni:"), QStringLiteral("Annotazioni")},
    };
    // The daily list line: the notes start at character 95.
    d.line = {
        {QString(), {QStringLiteral("Nome")}, 30},
        {QStringLiteral("  Data: "), {QStringLiteral("Data")}, 10},
        {QStringLiteral("  Sede: "), {QStringLiteral("Sede")}, 30},
        {QStringLiteral("  Note: "), {QStringLiteral("Annotazioni")}, 0},
    };
    d.printTitle = QStringLiteral("Riepilogo turni di lavoro");
    d.printList = &ListReport::print;
    d.targets = {{QStringLiteral("turni"), &RecordCycle::showIn}};
    return d;
}

TfrmTrovaTurni::TfrmTrovaTurni(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmTrovaTurni"));
    list_ = std::make_unique<ListWindow>(this, description(owner));
    lblMemory = list_->lblMemory();
}

TfrmTrovaTurni::~TfrmTrovaTurni() = default;

void TfrmTrovaTurni::open(QWidget* owner, const QString& token)
{
    ModalDialog<TfrmTrovaTurni> window(owner);
    window->lblMemory->setText(token);
    window.exec();
}
