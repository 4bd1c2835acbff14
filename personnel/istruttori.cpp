#include "personnel/istruttori.h"
#include "base/control_text.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/pictures.h"
#include "base/program.h"
#include "base/regional.h"
#include "base/textrules.h"
#include "common/allega_cartella.h"
#include "common/editor_chrome.h"
#include "common/editor_fields.h"
#include "common/guida.h"
#include "common/help_texts.h"
#include "common/key_handler.h"
#include "common/record_cycle.h"
#include "personnel/da_rinnovare.h"
#include "personnel/exp_istruttori.h"
#include "personnel/identifier_dialogs.h"
#include "personnel/istruttori_checks.h"
#include "personnel/istruttori_record.h"
#include "personnel/money_rule.h"
#include "personnel/stampa_istruttore.h"
#include "personnel/trova_istruttori.h"
#include "personnel/worker_card.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using EditorFields::Field;
using Tool = EditorChrome::Tool;

namespace {
const QColor kCaption(0x1F, 0x3A, 0x6E);
const QColor kRed(0xCC, 0x00, 0x00);

QString caption(int n) { return QStringLiteral("lblCampo%1").arg(n, 3, 10, QLatin1Char('0')); }

// The rows of a block, each row's edits added to the chain in record order.
void addRows(QWidget* block, const QList<QList<Field>>& rows, QList<QWidget*>& chain)
{
    auto* l = new QVBoxLayout(block);
    l->setContentsMargins(6, 0, 6, 2);
    l->setSpacing(0);
    for (const QList<Field>& row : rows)
        chain << EditorFields::fieldRow(block, l, TSchedaLavoratore, row, kCaption);
}
}

QString TfrmIstruttori::archivePath() { return WorkerCard::archivePath(); }

QStringList TfrmIstruttori::provinces()
{
    return QStringLiteral(
               "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS CT "
               "CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN MO MS "
               "MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN RO SA SI "
               "SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV")
        .split(QLatin1Char(' '));
}

TfrmIstruttori::TfrmIstruttori(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIstruttori"));
    setWindowTitle(QStringLiteral(" Kalvenor - Anagrafica Lavoratori"));
    setWindowState(Qt::WindowMaximized);

    chrome_ = std::make_unique<EditorChrome>(this, 1000);
    chrome_->addToolBar({
        {QStringLiteral("shpGruppo01"),
         {{Tool::New, QStringLiteral("cmdNuovo")},
          {Tool::Save, QStringLiteral("cmdSalva")},
          {Tool::Find, QStringLiteral("cmdTrova"),
           [this] { TfrmTrovaIstruttori::open(this, QStringLiteral("istruttori")); }}}},
        {QStringLiteral("shpGruppo02"), {{Tool::Attach, QStringLiteral("cmdFile"), [this] { cmdFileClick(); }}}},
        {QStringLiteral("shpGruppo03"),
         {{Tool::Preview, QStringLiteral("cmdAnteprima"), [this] { TfrmAnteprimaIstruttore::open(this); }},
          {Tool::Print, QStringLiteral("cmdStampa"), [this] { TfrmStampaIstruttore::open(this); }}}},
        EditorChrome::arrows(QStringLiteral("shpGruppo04")),
        {QStringLiteral("shpGruppo05"),
         {{Tool::Export, QStringLiteral("cmdEsporta"), [this] { TfrmExpIstruttori::open(this); }},
          {Tool::Expiring, QStringLiteral("cmdScaduti"), [this] { TfrmDaRinnovare::open(this); }}}},
        {QStringLiteral("shpGruppo06"),
         {{Tool::Help, QStringLiteral("cmdGuida"), [this] { cmdGuidaClick(); }},
          {Tool::Exit, QStringLiteral("cmdEsci")}},
         true},
    });
    StatusHints& hints = chrome_->hints();

    // The image buttons beside their fields.
    auto sideButton = [this, &hints](const char* name, const QPixmap& picture, const QString& hint) {
        QToolButton* b = Look::imageButton(this, QString::fromLatin1(name), QIcon(picture), hint, 22);
        hints.hint(b, hint);
        return b;
    };
    const QPixmap check = Pictures::magnifier(44, QColor(0x1F, 0x4E, 0x8C));
    QToolButton* btnCodFisc = sideButton("btnCodFisc", check, QStringLiteral("Controlla il codice fiscale."));
    QToolButton* btnIva = sideButton("btnIva", check, QStringLiteral("Controlla il numero di partita IVA."));
    QToolButton* btnEmail =
        sideButton("btnEmail", Pictures::envelope(44), QStringLiteral("Invia una e-mail all'indirizzo indicato."));
    QToolButton* btnIban = sideButton("btnIban", check, QStringLiteral("Controlla l'IBAN."));
    QToolButton* btnCarta = sideButton("btnCarta", check, QStringLiteral("Controlla il numero di carta di credito."));
    connect(btnEmail, &QToolButton::clicked, this, &TfrmIstruttori::btnEmailClick);
    connect(btnCodFisc, &QToolButton::clicked, this, &TfrmIstruttori::btnCodFiscClick);
    connect(btnIva, &QToolButton::clicked, this, &TfrmIstruttori::btnIvaClick);
    connect(btnIban, &QToolButton::clicked, this, &TfrmIstruttori::btnIbanClick);
    connect(btnCarta, &QToolButton::clicked, this, &TfrmIstruttori::btnCartaClick);

    // Leaving an amount rewrites it by the money rule.
    auto money = [this](const char* name) {
        return [this, name] {
            QLineEdit* e = edit(name);
            ControlText::set(e, MoneyRule::apply(e->text()));
        };
    };
    const Qt::Alignment centre = Qt::AlignHCenter;
    const Qt::Alignment toRight = Qt::AlignRight;
    const QStringList prov = provinces();

    chrome_->addFieldArea(Qt::Horizontal);
    QList<QWidget*> chain;
    const QList<QWidget*> leftBlocks =
        chrome_->addBlockSection(QStringLiteral("shpSez01"),
                                 {{QStringLiteral("shpBarra01"), QStringLiteral("icoBlocco01"), Pictures::people(16)},
                                  {QStringLiteral("shpBarra02"), QStringLiteral("icoBlocco02"), Pictures::envelope(16)},
                                  {QStringLiteral("shpBarra03"), QStringLiteral("icoBlocco03"),
                                   Pictures::padlock(16)}});
    addRows(leftBlocks[0],
            {{{"Cognome", caption(1), QStringLiteral("Cognome:"), 3},
              {"Nome", caption(2), QStringLiteral("Nome:"), 3},
              {"CodFisc", caption(3), QStringLiteral("Codice fiscale:"), 3, {}, 0, {}, {}, btnCodFisc}},
             {{"Sesso", caption(4), QStringLiteral("Sesso:"), 1, centre},
              {"DataNasc", caption(5), QStringLiteral("Data di nascita:"), 2, centre},
              {"ComuneNasc", caption(6), QStringLiteral("Comune di nascita:"), 4},
              {"ProvNasc", caption(7), QStringLiteral("Prov."), 1, {}, 0, prov},
              {"Iva", caption(8), QStringLiteral("Partita IVA:"), 3, {}, 0, {}, {}, btnIva}},
             {{"Indirizzo", caption(9), QStringLiteral("Via e numero civico:"), 5},
              {"Cap", caption(10), QStringLiteral("CAP:"), 1},
              {"ComuneRes", caption(11), QStringLiteral("Comune di residenza:"), 4},
              {"ProvRes", caption(12), QStringLiteral("Prov."), 1, {}, 0, prov}},
             {{"Stato", caption(13), QStringLiteral("Stato civile:"), 2},
              {"Familiari", caption(14), QStringLiteral("Giorni e orari disponibilità:"), 5}}},
            chain);
    addRows(leftBlocks[1],
            {{{"Recapito", caption(15), QStringLiteral("Recapito preferenziale:")},
              {"TelCasa", caption(16), QStringLiteral("Tel. casa:")},
              {"TelCel", caption(17), QStringLiteral("Tel. cellulare:")}},
             {{"TelUff", caption(18), QStringLiteral("Tel. ufficio:")},
              {"Fax", caption(19), QStringLiteral("Fax:")},
              {"Email", caption(20), QStringLiteral("E-mail:"), 1, {}, 0, {}, {}, btnEmail}},
             {{"Qualifiche", caption(21), QStringLiteral("Qualifica principale:"), 2},
              {"Professione", caption(22), QStringLiteral("Altri titoli:")}}},
            chain);
    addRows(leftBlocks[2],
            {{{"Iban", caption(23), QStringLiteral("IBAN:"), 3, {}, 0, {}, {}, btnIban},
              {"Intestatario", caption(24), QStringLiteral("Intestatario C/C:"), 2}},
             {{"Banca", caption(25), QStringLiteral("Banca:"), 4},
              {"Carta", caption(26), QStringLiteral("Carta di credito n."), 4, {}, 0, {}, {}, btnCarta},
              {"ScadeCarta", caption(27), QStringLiteral("Scadenza:"), 2, centre}},
             {{"Prodotti", caption(28), QStringLiteral("Equipaggiamento assegnato:")}},
             {{"Pagamento", caption(29), QStringLiteral("Modalità di pagamento:")},
              {"Note", caption(30), QStringLiteral("Note:")}}},
            chain);

    const QList<QWidget*> rightBlocks =
        chrome_->addBlockSection(QStringLiteral("shpSez02"),
                                 {{QStringLiteral("shpBarra04"), QStringLiteral("icoBlocco04"), Pictures::document(16)},
                                  {QStringLiteral("shpBarra05"), QStringLiteral("icoBlocco05"), Pictures::clock(16)},
                                  {QStringLiteral("shpBarra06"), QStringLiteral("icoBlocco06"),
                                   Pictures::calendar(16)}});
    addRows(rightBlocks[0],
            {{{"TipoDoc", caption(31), QStringLiteral("Tipo di documento:")}},
             {{"NumDoc", caption(32), QStringLiteral("Numero:")}},
             {{"EnteRil", caption(33), QStringLiteral("Ente di rilascio:")}},
             {{"DataRil", caption(34), QStringLiteral("Data di rilascio:"), 1, centre},
              {"DataSca", caption(35), QStringLiteral("Data di scadenza:"), 1, centre}}},
            chain);
    addRows(rightBlocks[1],
            {{{"Codice", caption(36), QStringLiteral("Mansione:")}},
             {{"Categoria", caption(37), QStringLiteral("Categoria:")}},
             {{"Zona", caption(38), QStringLiteral("Livello:")}}},
            chain);
    addRows(rightBlocks[2],
            {{{"Acquisto", caption(39), QStringLiteral("Tipo contratto:")}},
             {{"Decorrenza", caption(40), QStringLiteral("Data assunzione:"), 1, centre},
              {"Scadenza", caption(41), QStringLiteral("Prossima scadenza:"), 1, centre, 0, {}, kRed}},
             {{"Preavviso", caption(42), QStringLiteral("Giorni di preavviso:"), 1, centre, 0, {}, kRed},
              {"Totale",
               caption(43),
               QStringLiteral("Compenso totale: €"),
               1,
               toRight,
               0,
               {},
               {},
               nullptr,
               money("txtTotale")}},
             {{"Frazionamento", caption(44), QStringLiteral("Frazionamento:")},
              {"Rata",
               caption(45),
               QStringLiteral("Importo rata: €"),
               1,
               toRight,
               15,
               {},
               {},
               nullptr,
               money("txtRata")}}},
            chain);
    // Two captions read "Prov.": a screen reader says whose province each is.
    for (const auto& [name, spoken] :
         {std::pair{"txtProvNasc", "Provincia di nascita"}, std::pair{"txtProvRes", "Provincia di residenza"}}) {
        auto* province = findChild<QComboBox*>(QLatin1String(name));
        province->setAccessibleName(QLatin1String(spoken));
        province->lineEdit()->setAccessibleName(QLatin1String(spoken));
    }
    // The codes and dates show whole, however narrow the screen.
    for (const char* name :
         {"txtCodFisc", "txtSesso", "txtDataNasc", "txtProvNasc", "txtIva", "txtCap", "txtProvRes", "txtIban",
          "txtScadeCarta", "txtDataRil", "txtDataSca", "txtDecorrenza", "txtScadenza", "txtPreavviso"}) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        EditorFields::showWhole(w, TSchedaLavoratore.capacityOf(name + 3));
    }
    for (QWidget* section :
         {findChild<QWidget*>(QStringLiteral("shpSez01")), findChild<QWidget*>(QStringLiteral("shpSez02"))}) {
        QSizePolicy policy = section->sizePolicy();
        policy.setHorizontalStretch(section->objectName() == QLatin1String("shpSez01") ? 2 : 1);
        section->setSizePolicy(policy);
    }

    chrome_->addStatusLine(QStringLiteral("Pronto per salvare una nuova scheda..."));
    // Captions, icons and the status bar leave the status line as it is.
    for (int n = 1; n <= 45; ++n)
        hints.keepOver(findChild<QLabel*>(caption(n)));
    for (int n = 1; n <= 6; ++n)
        hints.keepOver(findChild<QLabel*>(QStringLiteral("icoBlocco0%1").arg(n)));
    hints.keepOver(findChild<QWidget*>(QStringLiteral("shpInfo")));
    EditorFields::attachmentLabels(this);

    // The input rules of the card's fields.
    using Rule = KeyHandler::InputRule;
    for (const char* name : {"txtIva", "txtCarta", "txtPreavviso"})
        KeyHandler::inputRule(findChild<QWidget*>(QString::fromLatin1(name)), {Rule::Digits});
    for (const char* name : {"txtTotale", "txtRata"})
        KeyHandler::inputRule(findChild<QWidget*>(QString::fromLatin1(name)), {Rule::Money});
    for (const char* name : {"txtCodFisc", "txtSesso", "txtProvNasc", "txtProvRes", "txtIban"})
        KeyHandler::inputRule(findChild<QWidget*>(QString::fromLatin1(name)), {Rule::AnyKey, Rule::TrimUpper});
    KeyHandler::inputRule(edit("txtEmail"), {Rule::AnyKey, Rule::Trim});

    // Return and Tab run through the 45 fields in record order, round.
    chrome_->tabOrder(chain);
    KeyHandler::returnChain(chain, true);

    RecordCycle::Description d;
    d.schema = &TSchedaLavoratore;
    d.archivePath = &TfrmIstruttori::archivePath;
    d.requiredFields = [this] { return cardChecks(); };
    d.afterNewRecord = [this] { newCardDefaults(); };
    d.firstField = edit("txtCognome");
    cycle_ = new RecordCycle(this, chrome_->lblPosizione(), d);
    chrome_->connectCycle(*cycle_);
}

TfrmIstruttori::~TfrmIstruttori() = default;

QLineEdit* TfrmIstruttori::edit(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

void TfrmIstruttori::newCardDefaults()
{
    const QString today = Regional::dateToText(Program::today());
    ControlText::set(edit("txtDecorrenza"), today);
    ControlText::set(edit("txtScadenza"), today);
    ControlText::set(edit("txtPreavviso"), QStringLiteral("0"));
    ControlText::set(edit("txtTotale"), QStringLiteral("0,00"));
    ControlText::set(edit("txtRata"), QStringLiteral("0,00"));
    for (const char* name : {"txtProvNasc", "txtProvRes"})
        findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(-1);
}

bool TfrmIstruttori::cardChecks()
{
    const auto failure = IstruttoriChecks::firstFailure({edit("txtCognome")->text(), edit("txtNome")->text(),
                                                         edit("txtDecorrenza")->text(), edit("txtScadenza")->text(),
                                                         edit("txtPreavviso")->text()});
    if (!failure)
        return true;
    if (failure->kind == Messages::Kind::Warning)
        Messages::warning(this, failure->text);
    else
        Messages::plain(this, failure->text);
    if (!failure->focus.isEmpty())
        edit(qPrintable(QStringLiteral("txt") + failure->focus))->setFocus();
    return false;
}

void TfrmIstruttori::cmdFileClick() { TfrmAllegaCartella::open(this, QStringLiteral("istruttori")); }

void TfrmIstruttori::cmdGuidaClick() { TfrmGuida::open(this, HelpTexts::personnelTitle(), HelpTexts::personnel()); }

void TfrmIstruttori::btnEmailClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + TextRules::trim(edit("txtEmail")->text()) + QLatin1Char('"'));
}

// A tax code of digits only is a VAT number.
void TfrmIstruttori::btnCodFiscClick()
{
    const QString t = TextRules::trim(edit("txtCodFisc")->text());
    if (!t.isEmpty() && TextRules::IsStrANumber(t))
        TfrmPartitaIva::open(this, t);
    else
        TfrmCodFisc::open(this, t);
}

void TfrmIstruttori::btnIvaClick() { TfrmPartitaIva::open(this, TextRules::trim(edit("txtIva")->text())); }
void TfrmIstruttori::btnIbanClick() { TfrmIban::open(this, TextRules::trim(edit("txtIban")->text())); }
void TfrmIstruttori::btnCartaClick() { TfrmCarta::open(this, TextRules::trim(edit("txtCarta")->text())); }
