#include "timetables/exp_orari.h"
#include "app/program.h"
#include "common/export_window.h"
#include "timetables/orari_record.h"

ExportDescription TfrmExpOrari::description()
{
    ExportDescription d;
    d.formName = QStringLiteral("frmExpOrari");
    d.caption = QStringLiteral(" Esporta archivio orari di lavoro in Microsoft Excel");
    d.schema = &TSchedaOrario;
    d.archivePath = [] { return Program::path(Orari::fileName()); };
    d.fileName = QStringLiteral("Orari_Lavoro.xls");
    d.worksheet = QStringLiteral("Orari Lavoro");

    using ExportValues::field;
    d.columns = {
        {QStringLiteral("colNome"), QStringLiteral("Nome tabella turni"), 250, true, field("Nome"), 250},
        {QStringLiteral("colPeriodo"), QStringLiteral("Periodo validità"), 200, true, field("Periodo"), 250},
        {QStringLiteral("colSede"), QStringLiteral("Sede operativa"), 200, true, field("Sede"), 250},
        {QStringLiteral("colDisposizioni"), QStringLiteral("Disposizioni organizzative"), 300, true,
         field("Disposizioni"), 350},
    };
    // Ten slots, each a times column and an activity column. The columns
    // that accept typing follow no rule, so they are listed one by one.
    static const char* const kActivities[] = {"Attivita01", "Attivita02", "Attivita03", "Attivita04", "Attivita05",
                                              "Attivita06", "Attivita07", "Attivita08", "Attivita09", "Attivita10"};
    for (int k = 1; k <= 10; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const bool timesReadOnly = k == 4 || k == 5 || k == 7 || k == 10;
        const bool activityReadOnly = k <= 7;
        d.columns.append({QStringLiteral("colOrario") + nn, QStringLiteral("Orario %1").arg(k), 150, timesReadOnly,
                          ExportValues::slotTimes(k), 200});
        d.columns.append({QStringLiteral("colAttivita") + nn, QStringLiteral("Attività da svolgere %1").arg(k), 250,
                          activityReadOnly, field(kActivities[k - 1]), 300});
    }
    d.columns.append({QStringLiteral("colAnnotazioni"), QStringLiteral("Annotazioni"), 300, false,
                      field("Annotazioni"), 350});

    d.helpTitle = QStringLiteral("Esportazione archivio orari di lavoro in Microsoft Excel.");
    d.helpParagraphs = {
        QStringLiteral("Il pulsante di esportazione trasferisce l'intero archivio degli orari di lavoro in un foglio "
                       "di calcolo, che può essere aperto con qualsiasi programma in grado di leggere i file in "
                       "formato \".XLS\", come ad esempio Microsoft Excel, LibreOffice Calc o Apache OpenOffice Calc."),
    };
    d.helpParagraphs << ExportWindow::commonHelpParagraphs();
    return d;
}

TfrmExpOrari::TfrmExpOrari(QWidget* owner)
    : QDialog(owner), window_(std::make_unique<ExportWindow>(this, description()))
{
    grdRecords = window_->grid();
    panInfo = window_->panInfo();
}

TfrmExpOrari::~TfrmExpOrari() = default;

void TfrmExpOrari::FormShow() { window_->shown(); }
void TfrmExpOrari::cmdEsportaClick() { window_->exportFile(); }
void TfrmExpOrari::cmdGuidaClick() { window_->help(); }
void TfrmExpOrari::cmdEsciClick() { accept(); }
