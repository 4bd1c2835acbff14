#include "personnel/da_rinnovare.h"

#include "base/look.h"
#include "base/modal_dialog.h"
#include "base/program.h"
#include "common/editor/record_cycle.h"
#include "common/lists/list_window.h"
#include "personnel/contract_date.h"
#include "personnel/istruttori_record.h"
#include "personnel/worker_card.h"
#include "reports/list_report.h"

namespace {
constexpr int kScadenza = TSchedaLavoratore.indexOf("Scadenza");
constexpr int kPreavviso = TSchedaLavoratore.indexOf("Preavviso");

// Listed from the first day of the notice period on. A card whose end date
// or notice days cannot be read is passed over, so that one mistyped card
// does not hide the cards stored after it.
bool expiring(const Record& card)
{
    const QDate end = ContractDate::toDate(card.text(kScadenza));
    bool ok = false;
    const int notice = card.text(kPreavviso).toInt(&ok);
    return end.isValid() && ok && end.addDays(-notice) <= Program::today();
}
}

ListDescription TfrmDaRinnovare::description()
{
    ListDescription d;
    d.kind = QStringLiteral("TfrmDaRinnovare");
    d.caption = QStringLiteral(" Riepilogo contratti in scadenza o scaduti");
    d.schema = &TSchedaLavoratore;
    d.archivePath = &WorkerCard::archivePath;
    d.filter = &expiring;
    // ExpiryListLine: the contract type starts at character 119.
    d.line = {
        {QString(), {QStringLiteral("Cognome"), QStringLiteral("Nome")}, 30},
        {QStringLiteral("  Tel. "), {QStringLiteral("Recapito")}, 12},
        {QStringLiteral("  Scad. "), {QStringLiteral("Scadenza")}, 10},
        {QStringLiteral("  Tot. € "), {QStringLiteral("Totale")}, 12},
        {QStringLiteral("  Rata: € "), {QStringLiteral("Rata")}, 12},
        {QStringLiteral("  Tipo: "), {QStringLiteral("Acquisto")}, 0},
    };
    d.printTitle = QStringLiteral("Riepilogo contratti in scadenza o scaduti");
    d.printList = &ListReport::print;
    // No mode token: a double-click always loads the card into the editor.
    d.targets = {{QString(), &RecordCycle::showIn}};
    return d;
}

TfrmDaRinnovare::TfrmDaRinnovare(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmDaRinnovare"));
    list_ = std::make_unique<ListWindow>(this, description());
}

TfrmDaRinnovare::~TfrmDaRinnovare() = default;

void TfrmDaRinnovare::open(QWidget* owner)
{
    ModalDialog<TfrmDaRinnovare> window(owner);
    window.exec();
}
