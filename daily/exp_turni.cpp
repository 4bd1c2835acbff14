#include "daily/exp_turni.h"
#include "app/textrules.h"
#include "app/windows.h"
#include "common/export_window.h"
#include "daily/turni.h"
#include "daily/turni_record.h"
#include <QLabel>

ExportDescription TfrmExpTurni::description()
{
    ExportDescription d;
    d.formName = QStringLiteral("frmExpTurni");
    d.caption = QStringLiteral(" Esporta archivio turni di lavoro in Microsoft Excel");
    d.schema = &TSchedaTurni;
    d.archivePath = [] { return TextRules::trim(frmTurni->lblFile->text()); };
    d.fileName = QStringLiteral("Turni_Lavoro.xls");
    d.worksheet = QStringLiteral("Turni Lavoro");

    using ExportValues::field;
    d.columns = {
        {QStringLiteral("colNome"), QStringLiteral("Nome tabella turni"), 250, true, field("Nome"), 250},
        {QStringLiteral("colData"), QStringLiteral("Data"), 120, true, field("Data"), 200},
        {QStringLiteral("colSede"), QStringLiteral("Sede operativa"), 200, true, field("Sede"), 250},
        {QStringLiteral("colDisposizioni"), QStringLiteral("Disposizioni organizzative"), 300, true,
         field("Disposizioni"), 350},
    };
    static const char* const kWorkers[] = {"Lavoratore01", "Lavoratore02", "Lavoratore03", "Lavoratore04",
                                           "Lavoratore05", "Lavoratore06", "Lavoratore07", "Lavoratore08",
                                           "Lavoratore09", "Lavoratore10"};
    for (int k = 1; k <= 10; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const bool timesReadOnly = k == 4 || k == 5 || k == 7 || k == 10;
        const bool workersReadOnly = k <= 7;
        d.columns.append({QStringLiteral("colOrario") + nn, QStringLiteral("Orario %1").arg(k), 150, timesReadOnly,
                          ExportValues::slotTimes(k), 200});
        d.columns.append({QStringLiteral("colTurnista") + nn, QStringLiteral("Turnista %1").arg(k), 250,
                          workersReadOnly, field(kWorkers[k - 1]), 250});
    }
    d.columns.append({QStringLiteral("colAnnotazioni"), QStringLiteral("Annotazioni"), 300, false,
                      field("Annotazioni"), 350});

    d.helpTitle = QStringLiteral("Esportazione archivio turni di lavoro in Microsoft Excel.");
    d.helpParagraphs = {
        QStringLiteral("Il pulsante di esportazione trasferisce l'archivio dei turni di lavoro dell'anno in un foglio "
                       "di calcolo, che può essere aperto con qualsiasi programma in grado di leggere i file in "
                       "formato \".XLS\", come ad esempio Microsoft Excel, LibreOffice Calc o Apache OpenOffice Calc."),
    };
    // The other two paragraphs are those of the timetable export.
    d.helpParagraphs << ExportWindow::commonHelpParagraphs();
    return d;
}

TfrmExpTurni::TfrmExpTurni(QWidget* owner)
    : QDialog(owner), window_(std::make_unique<ExportWindow>(this, description()))
{
}

TfrmExpTurni::~TfrmExpTurni() = default;
