#include "personnel/exp_istruttori.h"

#include "base/modal_dialog.h"
#include "common/export/export_window.h"
#include "personnel/istruttori_record.h"
#include "personnel/worker_card.h"

HelpTexts::Topic TfrmExpIstruttori::help()
{
    const QString title = QStringLiteral("Esportazione archivio lavoratori in Microsoft Excel.");
    const QString first = QStringLiteral(
        "Il pulsante di esportazione trasferisce i dati anagrafici di tutti i lavoratori in un foglio "
        "di calcolo, che può essere aperto con qualsiasi programma in grado di leggere i file in "
        "formato \".XLS\", come ad esempio Microsoft Excel, LibreOffice Calc o Apache OpenOffice Calc.");
    return ExportWindow::helpTopic(title, first);
}

ExportDescription TfrmExpIstruttori::description()
{
    ExportDescription d;
    d.formName = QStringLiteral("frmExpIstruttori");
    d.caption = QStringLiteral(" Esporta archivio lavoratori in Microsoft Excel");
    d.schema = &TSchedaLavoratore;
    d.archivePath = &WorkerCard::archivePath;
    d.fileName = QStringLiteral("Personale_Interno.xls");
    d.worksheet = QStringLiteral("Personale Interno");

    using ExportValues::field;
    const bool readOnly = true, typed = false;
    d.columns = {
        {QStringLiteral("colDipendente"), QStringLiteral("Cognome e nome"), 250, readOnly, &WorkerCard::name, 250},
        {QStringLiteral("colCodFisc"), QStringLiteral("Codice fiscale"), 150, readOnly, field("CodFisc"), 200},
        {QStringLiteral("colDataNasc"), QStringLiteral("Data di nascita"), 120, readOnly, field("DataNasc"), 200},
        {QStringLiteral("colComuneNasc"), QStringLiteral("Comune / Stato estero di nascita"), 250, readOnly,
         field("ComuneNasc"), 250},
        {QStringLiteral("colIva"), QStringLiteral("Partita IVA"), 150, typed, field("Iva"), 200},
        {QStringLiteral("colIndirizzo"), QStringLiteral("Indirizzo di residenza"), 250, readOnly, field("Indirizzo"),
         250},
        {QStringLiteral("colComuneRes"), QStringLiteral("Comune di residenza"), 250, typed, field("ComuneRes"), 250},
        {QStringLiteral("colRecapito"), QStringLiteral("Recapito preferenziale"), 200, readOnly, field("Recapito"),
         250},
        {QStringLiteral("colTelCasa"), QStringLiteral("Tel. casa"), 200, typed, field("TelCasa"), 200},
        {QStringLiteral("colTelCel"), QStringLiteral("Tel. cellulare"), 200, readOnly, field("TelCel"), 200},
        {QStringLiteral("colEmail"), QStringLiteral("E-mail"), 250, readOnly, field("Email"), 250},
        {QStringLiteral("colCategoria"), QStringLiteral("Categoria"), 250, readOnly, field("Categoria"), 250},
        {QStringLiteral("colQualifiche"), QStringLiteral("Qualifica principale"), 250, readOnly, field("Qualifiche"),
         250},
        {QStringLiteral("colFamiliari"), QStringLiteral("Giorni e orari disponibilità"), 300, readOnly,
         field("Familiari"), 300},
        {QStringLiteral("colIban"), QStringLiteral("IBAN"), 250, typed, field("Iban"), 300},
        {QStringLiteral("colIntestatario"), QStringLiteral("Intestatario C/C"), 250, readOnly, field("Intestatario"),
         250},
        {QStringLiteral("colPagamento"), QStringLiteral("Modalità di pagamento"), 250, readOnly, field("Pagamento"),
         250},
        {QStringLiteral("colProdotti"), QStringLiteral("Equipaggiamento assegnato"), 300, readOnly, field("Prodotti"),
         300},
        {QStringLiteral("colTipoDoc"), QStringLiteral("Tipo documento"), 250, typed, field("TipoDoc"), 250},
        {QStringLiteral("colNumDoc"), QStringLiteral("Numero documento"), 200, typed, field("NumDoc"), 250},
        {QStringLiteral("colEnteRil"), QStringLiteral("Ente rilascio"), 250, typed, field("EnteRil"), 250},
        {QStringLiteral("colDataRil"), QStringLiteral("Data rilascio"), 200, typed, field("DataRil"), 200},
        {QStringLiteral("colDataSca"), QStringLiteral("Data scadenza"), 200, readOnly, field("DataSca"), 200},
        {QStringLiteral("colCodice"), QStringLiteral("Mansione"), 250, typed, field("Codice"), 250},
        {QStringLiteral("colNote"), QStringLiteral("Note"), 300, typed, field("Note"), 300},
    };

    d.help = help();
    return d;
}

TfrmExpIstruttori::TfrmExpIstruttori(QWidget* owner)
    : QDialog(owner), window_(std::make_unique<ExportWindow>(this, description()))
{
}

TfrmExpIstruttori::~TfrmExpIstruttori() = default;

void TfrmExpIstruttori::open(QWidget* owner) { ModalDialog<TfrmExpIstruttori>(owner).exec(); }
