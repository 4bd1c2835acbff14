#include "personnel/trova_istruttori.h"

#include "base/control_text.h"
#include "base/look.h"
#include "base/modal_dialog.h"
#include "base/textrules.h"
#include "common/editor/record_cycle.h"
#include "common/lists/list_window.h"
#include "personnel/istruttori_record.h"
#include "personnel/worker_card.h"
#include "reports/list_report.h"

#include <QLabel>

namespace {
// WorkerTarget "turni_NN": the worker field of slot NN of the daily editor.
ListTarget dailySlot(int slot)
{
    const QString nn = TextRules::two(slot);
    return {QStringLiteral("turni_") + nn, [nn](QWidget* owner, const Record& card, qint64) {
                if (QWidget* field = owner ? owner->findChild<QWidget*>(QStringLiteral("txtLavoratore") + nn) : nullptr)
                    ControlText::set(field, TfrmTrovaIstruttori::addedWorker(ControlText::of(field), card));
            }};
}
}

QString TfrmTrovaIstruttori::addedWorker(const QString& slot, const Record& card)
{
    const QString name = WorkerCard::name(card);
    const QString held = TextRules::trim(slot);
    return held.isEmpty() ? name : held + QStringLiteral(", ") + name;
}

ListDescription TfrmTrovaIstruttori::description()
{
    ListDescription d;
    d.kind = QStringLiteral("TfrmTrovaIstruttori");
    d.caption = QStringLiteral(" Trova lavoratori in archivio");
    d.schema = &TSchedaLavoratore;
    d.archivePath = &WorkerCard::archivePath;
    d.criteria = {
        {QStringLiteral("lblCampo01"), QStringLiteral("Cognome:"), QStringLiteral("Cognome")},
        {QStringLiteral("lblCampo02"), QStringLiteral("Nome:"), QStringLiteral("Nome")},
        {QStringLiteral("lblCampo03"), QStringLiteral("Mansione:"), QStringLiteral("Codice")},
        {QStringLiteral("lblCampo04"), QStringLiteral("Categoria:"), QStringLiteral("Categoria")},
        {QStringLiteral("lblCampo05"), QStringLiteral("Codice fiscale:"), QStringLiteral("CodFisc")},
        {QStringLiteral("lblCampo06"), QStringLiteral("Partita IVA:"), QStringLiteral("Iva")},
        {QStringLiteral("lblCampo07"), QStringLiteral("Giorni e orari disponibilità:"), QStringLiteral("Familiari")},
        {QStringLiteral("lblCampo08"), QStringLiteral("Equipaggiamento assegnato:"), QStringLiteral("Prodotti")},
        {QStringLiteral("lblCampo09"), QStringLiteral("Tipo contratto:"), QStringLiteral("Acquisto")},
        {QStringLiteral("lblCampo10"), QStringLiteral("Note:"), QStringLiteral("Note")},
    };
    // WorkerListLine: the notes start at character 113.
    d.line = {
        {QString(), {QStringLiteral("Cognome"), QStringLiteral("Nome")}, 28},
        {QStringLiteral("  C.F. "), {QStringLiteral("CodFisc")}, 16},
        {QStringLiteral("  Mans. "), {QStringLiteral("Codice")}, 24},
        {QStringLiteral("  Tel. "), {QStringLiteral("Recapito")}, 14},
        {QStringLiteral("  Note: "), {QStringLiteral("Note")}, 0},
    };
    d.printTitle = QStringLiteral("Riepilogo lavoratori in archivio");
    d.printList = &ListReport::print;
    // WorkerTarget: the personnel editor, or a slot of the daily editor.
    d.targets = {{QStringLiteral("istruttori"), &RecordCycle::showIn}};
    for (int slot = 1; slot <= 12; ++slot)
        d.targets.append(dailySlot(slot));
    return d;
}

TfrmTrovaIstruttori::TfrmTrovaIstruttori(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmTrovaIstruttori"));
    list_ = std::make_unique<ListWindow>(this, description());
    lblMemory = list_->lblMemory();
}

TfrmTrovaIstruttori::~TfrmTrovaIstruttori() = default;

void TfrmTrovaIstruttori::open(QWidget* owner, const QString& token)
{
    ModalDialog<TfrmTrovaIstruttori> window(owner);
    window->lblMemory->setText(token);
    window.exec();
}
