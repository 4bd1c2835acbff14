#include "timetables/trova_orari.h"

#include "base/look.h"
#include "base/modal_dialog.h"
#include "base/program.h"
#include "base/textrules.h"
#include "common/editor/record_cycle.h"
#include "common/lists/list_window.h"
#include "reports/list_report.h"
#include "timetables/orari_record.h"

#include <QLabel>

namespace {
using TextRules::two;

// The fields a picker imports, each into the control of the same name.
QStringList importedFields(bool periodAndActivities)
{
    QStringList fields{QStringLiteral("Nome")};
    if (periodAndActivities)
        fields << QStringLiteral("Periodo");
    fields << QStringLiteral("Sede") << QStringLiteral("Disposizioni") << QStringLiteral("Annotazioni");
    for (int i = 1; i <= 12; ++i) {
        fields << QStringLiteral("Inizio") + two(i) << QStringLiteral("Fine") + two(i);
        if (periodAndActivities)
            fields << QStringLiteral("Attivita") + two(i);
    }
    return fields;
}
}

ListDescription TfrmTrovaOrari::description()
{
    ListDescription d;
    d.kind = QStringLiteral("TfrmTrovaOrari");
    d.caption = QStringLiteral(" Trova orari di lavoro in archivio");
    d.schema = &TSchedaOrario;
    d.archivePath = [] { return Program::path(Orari::fileName()); };
    d.criteria = {
        {QStringLiteral("lblCampo01"), QStringLiteral("Nome tabella turni:"), QStringLiteral("Nome")},
        {QStringLiteral("lblCampo02"), QStringLiteral("Periodo validità:"), QStringLiteral("Periodo")},
        {QStringLiteral("lblCampo03"), QStringLiteral("Sede operativa:"), QStringLiteral("Sede")},
        {QStringLiteral("lblCampo04"), QStringLiteral("Disposizioni organizzative:"), QStringLiteral("Disposizioni")},
        {QStringLiteral("lblCampo05"), QStringLiteral("Attività da svolgere 1:"), QStringLiteral("Attivita01")},
        {QStringLiteral("lblCampo06"), QStringLiteral("Attività da svolgere 2:"), QStringLiteral("Attivita02")},
        {QStringLiteral("lblCampo07"), QStringLiteral("Attività da svolgere 3:"), QStringLiteral("Attivita03")},
        {QStringLiteral("lblCampo08"), QStringLiteral("Attività da svolgere 4:"), QStringLiteral("Attivita04")},
        {QStringLiteral("lblCampo09"), QStringLiteral("Attività da svolgere 5:"), QStringLiteral("Attivita05")},
        {QStringLiteral("lblCampo10"), QStringLiteral("Annotazioni:"), QStringLiteral("Annotazioni")},
    };
    // TimetableListLine
    d.line = {
        {QString(), {QStringLiteral("Nome")}, 30},
        {QStringLiteral("  Periodo: "), {QStringLiteral("Periodo")}, 24},
        {QStringLiteral("  Sede: "), {QStringLiteral("Sede")}, 24},
        {QStringLiteral("  Note: "), {QStringLiteral("Annotazioni")}, 0},
    };
    d.printTitle = QStringLiteral("Riepilogo orari di lavoro");
    d.printList = &ListReport::print;
    // TimetableTarget: the timetable editor, the daily or the weekly editor
    // that opened the picker.
    d.targets = {
        {QStringLiteral("orari"), &RecordCycle::showIn},
        {QStringLiteral("turni"),
         [](QWidget* owner, const Record& record, qint64) {
             static const QStringList fields = importedFields(true);
             ListWindow::writeFields(owner, record, fields);
         }},
        {QStringLiteral("settimanale"),
         [](QWidget* owner, const Record& record, qint64) {
             static const QStringList fields = importedFields(false);
             ListWindow::writeFields(owner, record, fields);
         }},
    };
    return d;
}

TfrmTrovaOrari::TfrmTrovaOrari(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmTrovaOrari"));
    list_ = std::make_unique<ListWindow>(this, description());
    lblMemory = list_->lblMemory();
}

TfrmTrovaOrari::~TfrmTrovaOrari() = default;

void TfrmTrovaOrari::open(QWidget* owner, const QString& token)
{
    ModalDialog<TfrmTrovaOrari> window(owner);
    window->lblMemory->setText(token);
    window.exec();
}
