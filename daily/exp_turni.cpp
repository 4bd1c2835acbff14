#include "daily/exp_turni.h"

#include "base/textrules.h"
#include "common/editor/record_cycle.h"
#include "common/export/export_window.h"
#include "daily/turni_record.h"

#include <QLabel>

HelpTexts::Topic TfrmExpTurni::help()
{
    const QString title = QStringLiteral("Esportazione archivio turni di lavoro in Microsoft Excel.");
    const QString first = QStringLiteral(
        "Il pulsante di esportazione trasferisce l'archivio dei turni di lavoro dell'anno in un foglio "
        "di calcolo, che può essere aperto con qualsiasi programma in grado di leggere i file in "
        "formato \".XLS\", come ad esempio Microsoft Excel, LibreOffice Calc o Apache OpenOffice Calc.");
    return ExportWindow::helpTopic(title, first);
}

ExportDescription TfrmExpTurni::description(QWidget* editor)
{
    ExportDescription d;
    d.formName = QStringLiteral("frmExpTurni");
    d.caption = QStringLiteral(" Esporta archivio turni di lavoro in Microsoft Excel");
    d.schema = &TSchedaTurni;
    d.archivePath = RecordCycle::archiveOf(editor);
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
    d.columns << ExportValues::slotColumns(QStringLiteral("colTurnista"), QStringLiteral("Turnista %1"),
                                           QStringLiteral("Lavoratore"), 250, 250);
    d.columns.append(
        {QStringLiteral("colAnnotazioni"), QStringLiteral("Annotazioni"), 300, false, field("Annotazioni"), 350});

    d.help = help();
    return d;
}

TfrmExpTurni::TfrmExpTurni(QWidget* owner)
    : QDialog(owner), window_(std::make_unique<ExportWindow>(this, description(owner)))
{
}

TfrmExpTurni::~TfrmExpTurni() = default;
