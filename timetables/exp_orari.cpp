#include "timetables/exp_orari.h"

#include "base/program.h"
#include "common/export/export_window.h"
#include "timetables/orari_record.h"

HelpTexts::Topic TfrmExpOrari::help()
{
    const QString title = QStringLiteral("Esportazione archivio orari di lavoro in Microsoft Excel.");
    const QString first = QStringLiteral(
        "Il pulsante di esportazione trasferisce l'intero archivio degli orari di lavoro in un foglio "
        "di calcolo, che può essere aperto con qualsiasi programma in grado di leggere i file in "
        "formato \".XLS\", come ad esempio Microsoft Excel, LibreOffice Calc o Apache OpenOffice Calc.");
    return ExportWindow::helpTopic(title, first);
}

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
    d.columns << ExportValues::slotColumns(QStringLiteral("colAttivita"), QStringLiteral("Attività da svolgere %1"),
                                           QStringLiteral("Attivita"), 250, 300);
    d.columns.append(
        {QStringLiteral("colAnnotazioni"), QStringLiteral("Annotazioni"), 300, false, field("Annotazioni"), 350});

    d.help = help();
    return d;
}

TfrmExpOrari::TfrmExpOrari(QWidget* owner)
    : QDialog(owner), window_(std::make_unique<ExportWindow>(this, description()))
{
    grdRecords = window_->grid();
    panInfo = window_->panInfo();
}

TfrmExpOrari::~TfrmExpOrari() = default;
