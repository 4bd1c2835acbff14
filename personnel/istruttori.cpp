#include "personnel/istruttori.h"

#include "base/control_text.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/pictures.h"
#include "base/program.h"
#include "base/regional.h"
#include "base/textrules.h"
#include "common/controls/key_handler.h"
#include "common/editor/allega_cartella.h"
#include "common/editor/editor_chrome.h"
#include "common/editor/editor_fields.h"
#include "common/editor/record_cycle.h"
#include "common/help/guida.h"
#include "common/help/help_texts.h"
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
using Rows = QList<QList<Field>>;

namespace {
const QColor kCaption(0x1F, 0x3A, 0x6E);
const QColor kRed(0xCC, 0x00, 0x00);

QString caption(int n) { return QStringLiteral("lblCampo%1").arg(n, 3, 10, QLatin1Char('0')); }

// The rows of a block, each row's edits added to the chain in record order.
void addRows(QWidget* block, const Rows& rows, QList<QWidget*>& chain)
{
    auto* l = new QVBoxLayout(block);
    l->setContentsMargins(6, 0, 6, 2);
    l->setSpacing(0);
    for (const QList<Field>& row : rows)
        chain << EditorFields::fieldRow(block, l, TSchedaLavoratore, row, kCaption);
}

// Leaving an amount rewrites it by the money rule.
std::function<void()> moneyRule(QWidget* form, const char* control)
{
    return [form, control] {
        auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(control));
        ControlText::set(e, MoneyRule::apply(e->text()));
    };
}

// The image buttons beside the fields that they check or use.
struct SideButtons {
    QToolButton* codFisc;
    QToolButton* iva;
    QToolButton* email;
    QToolButton* iban;
    QToolButton* carta;
};

// The blocks of the card, one function each, their fields in record order.
// The codes and dates show whole, however narrow the screen.
Rows personRows(const SideButtons& b, const QStringList& provinces)
{
    return {
        {Field("Cognome", caption(1), QStringLiteral("Cognome:")).share(3),
         Field("Nome", caption(2), QStringLiteral("Nome:")).share(3),
         Field("CodFisc", caption(3), QStringLiteral("Codice fiscale:")).share(3).withButton(b.codFisc).shownWhole()},
        {Field("Sesso", caption(4), QStringLiteral("Sesso:")).centred().shownWhole(),
         Field("DataNasc", caption(5), QStringLiteral("Data di nascita:")).share(2).centred().shownWhole(),
         Field("ComuneNasc", caption(6), QStringLiteral("Comune di nascita:")).share(4),
         Field("ProvNasc", caption(7), QStringLiteral("Prov.")).offering(provinces).shownWhole(),
         Field("Iva", caption(8), QStringLiteral("Partita IVA:")).share(3).withButton(b.iva).shownWhole()},
        {Field("Indirizzo", caption(9), QStringLiteral("Via e numero civico:")).share(5),
         Field("Cap", caption(10), QStringLiteral("CAP:")).shownWhole(),
         Field("ComuneRes", caption(11), QStringLiteral("Comune di residenza:")).share(4),
         Field("ProvRes", caption(12), QStringLiteral("Prov.")).offering(provinces).shownWhole()},
        {Field("Stato", caption(13), QStringLiteral("Stato civile:")).share(2),
         Field("Familiari", caption(14), QStringLiteral("Giorni e orari disponibilità:")).share(5)},
    };
}

Rows contactRows(const SideButtons& b)
{
    return {
        {Field("Recapito", caption(15), QStringLiteral("Recapito preferenziale:")),
         Field("TelCasa", caption(16), QStringLiteral("Tel. casa:")),
         Field("TelCel", caption(17), QStringLiteral("Tel. cellulare:"))},
        {Field("TelUff", caption(18), QStringLiteral("Tel. ufficio:")),
         Field("Fax", caption(19), QStringLiteral("Fax:")),
         Field("Email", caption(20), QStringLiteral("E-mail:")).withButton(b.email)},
        {Field("Qualifiche", caption(21), QStringLiteral("Qualifica principale:")).share(2),
         Field("Professione", caption(22), QStringLiteral("Altri titoli:"))},
    };
}

Rows bankRows(const SideButtons& b)
{
    return {
        {Field("Iban", caption(23), QStringLiteral("IBAN:")).share(3).withButton(b.iban).shownWhole(),
         Field("Intestatario", caption(24), QStringLiteral("Intestatario C/C:")).share(2)},
        {Field("Banca", caption(25), QStringLiteral("Banca:")).share(4),
         Field("Carta", caption(26), QStringLiteral("Carta di credito n.")).share(4).withButton(b.carta),
         Field("ScadeCarta", caption(27), QStringLiteral("Scadenza:")).share(2).centred().shownWhole()},
        {Field("Prodotti", caption(28), QStringLiteral("Equipaggiamento assegnato:"))},
        {Field("Pagamento", caption(29), QStringLiteral("Modalità di pagamento:")),
         Field("Note", caption(30), QStringLiteral("Note:"))},
    };
}

Rows documentRows()
{
    return {
        {Field("TipoDoc", caption(31), QStringLiteral("Tipo di documento:"))},
        {Field("NumDoc", caption(32), QStringLiteral("Numero:"))},
        {Field("EnteRil", caption(33), QStringLiteral("Ente di rilascio:"))},
        {Field("DataRil", caption(34), QStringLiteral("Data di rilascio:")).centred().shownWhole(),
         Field("DataSca", caption(35), QStringLiteral("Data di scadenza:")).centred().shownWhole()},
    };
}

Rows jobRows()
{
    return {
        {Field("Codice", caption(36), QStringLiteral("Mansione:"))},
        {Field("Categoria", caption(37), QStringLiteral("Categoria:"))},
        {Field("Zona", caption(38), QStringLiteral("Livello:"))},
    };
}

Rows contractRows(QWidget* form)
{
    return {
        {Field("Acquisto", caption(39), QStringLiteral("Tipo contratto:"))},
        {Field("Decorrenza", caption(40), QStringLiteral("Data assunzione:")).centred().shownWhole(),
         Field("Scadenza", caption(41), QStringLiteral("Prossima scadenza:")).centred().captionIn(kRed).shownWhole()},
        {Field("Preavviso", caption(42), QStringLiteral("Giorni di preavviso:")).centred().captionIn(kRed).shownWhole(),
         Field("Totale", caption(43), QStringLiteral("Compenso totale: €"))
             .rightAligned()
             .onLeave(moneyRule(form, "txtTotale"))},
        {Field("Frazionamento", caption(44), QStringLiteral("Frazionamento:")),
         Field("Rata", caption(45), QStringLiteral("Importo rata: €"))
             .rightAligned()
             .limit(15)
             .onLeave(moneyRule(form, "txtRata"))},
    };
}

SideButtons addSideButtons(TfrmIstruttori* form, StatusHints& hints)
{
    auto sideButton = [form, &hints](const char* name, const QPixmap& picture, const QString& hint) {
        QToolButton* b = Look::imageButton(form, QString::fromLatin1(name), QIcon(picture), hint, 22);
        hints.hint(b, hint);
        return b;
    };
    const QPixmap check = Pictures::magnifier(44, QColor(0x1F, 0x4E, 0x8C));
    SideButtons b;
    b.codFisc = sideButton("btnCodFisc", check, QStringLiteral("Controlla il codice fiscale."));
    b.iva = sideButton("btnIva", check, QStringLiteral("Controlla il numero di partita IVA."));
    b.email =
        sideButton("btnEmail", Pictures::envelope(44), QStringLiteral("Invia una e-mail all'indirizzo indicato."));
    b.iban = sideButton("btnIban", check, QStringLiteral("Controlla l'IBAN."));
    b.carta = sideButton("btnCarta", check, QStringLiteral("Controlla il numero di carta di credito."));
    QObject::connect(b.email, &QToolButton::clicked, form, &TfrmIstruttori::btnEmailClick);
    QObject::connect(b.codFisc, &QToolButton::clicked, form, &TfrmIstruttori::btnCodFiscClick);
    QObject::connect(b.iva, &QToolButton::clicked, form, &TfrmIstruttori::btnIvaClick);
    QObject::connect(b.iban, &QToolButton::clicked, form, &TfrmIstruttori::btnIbanClick);
    QObject::connect(b.carta, &QToolButton::clicked, form, &TfrmIstruttori::btnCartaClick);
    return b;
}

// The left section: the person, the contacts, the bank. Returns its edits.
QList<QWidget*> addPersonSection(EditorChrome& chrome, const SideButtons& buttons)
{
    const QList<QWidget*> blocks =
        chrome.addBlockSection(QStringLiteral("shpSez01"),
                               {{QStringLiteral("shpBarra01"), QStringLiteral("icoBlocco01"), Pictures::people(16)},
                                {QStringLiteral("shpBarra02"), QStringLiteral("icoBlocco02"), Pictures::envelope(16)},
                                {QStringLiteral("shpBarra03"), QStringLiteral("icoBlocco03"), Pictures::padlock(16)}});
    QList<QWidget*> edits;
    addRows(blocks[0], personRows(buttons, TfrmIstruttori::provinces()), edits);
    addRows(blocks[1], contactRows(buttons), edits);
    addRows(blocks[2], bankRows(buttons), edits);
    return edits;
}

// The right section: the identity document, the job, the contract.
QList<QWidget*> addContractSection(EditorChrome& chrome, QWidget* form)
{
    const QList<QWidget*> blocks =
        chrome.addBlockSection(QStringLiteral("shpSez02"),
                               {{QStringLiteral("shpBarra04"), QStringLiteral("icoBlocco04"), Pictures::document(16)},
                                {QStringLiteral("shpBarra05"), QStringLiteral("icoBlocco05"), Pictures::clock(16)},
                                {QStringLiteral("shpBarra06"), QStringLiteral("icoBlocco06"), Pictures::calendar(16)}});
    QList<QWidget*> edits;
    addRows(blocks[0], documentRows(), edits);
    addRows(blocks[1], jobRows(), edits);
    addRows(blocks[2], contractRows(form), edits);
    return edits;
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
    createToolBar();
    const SideButtons buttons = addSideButtons(this, chrome_->hints());
    chrome_->addFieldArea(Qt::Horizontal);
    QList<QWidget*> fields = addPersonSection(*chrome_, buttons);
    fields << addContractSection(*chrome_, this);
    nameTheProvinces();
    shareTheWidth();
    chrome_->addStatusLine(QStringLiteral("Pronto per salvare una nuova scheda..."));
    keepStatusOverCaptions();
    EditorFields::attachmentLabels(this);
    setInputRules();

    // Return and Tab run through the 45 fields in record order, round.
    chrome_->tabOrder(fields);
    KeyHandler::returnChain(fields, true);
    createRecordCycle();
}

void TfrmIstruttori::createToolBar()
{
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
}

// Two captions read "Prov.": a screen reader says whose province each is.
void TfrmIstruttori::nameTheProvinces()
{
    for (const auto& [name, spoken] :
         {std::pair{"txtProvNasc", "Provincia di nascita"}, std::pair{"txtProvRes", "Provincia di residenza"}}) {
        auto* province = findChild<QComboBox*>(QLatin1String(name));
        province->setAccessibleName(QLatin1String(spoken));
        province->lineEdit()->setAccessibleName(QLatin1String(spoken));
    }
}

// The left section takes two thirds of the width, the right one a third.
void TfrmIstruttori::shareTheWidth()
{
    for (QWidget* section :
         {findChild<QWidget*>(QStringLiteral("shpSez01")), findChild<QWidget*>(QStringLiteral("shpSez02"))}) {
        QSizePolicy policy = section->sizePolicy();
        policy.setHorizontalStretch(section->objectName() == QLatin1String("shpSez01") ? 2 : 1);
        section->setSizePolicy(policy);
    }
}

// Captions, icons and the status bar leave the status line as it is.
void TfrmIstruttori::keepStatusOverCaptions()
{
    StatusHints& hints = chrome_->hints();
    for (int n = 1; n <= 45; ++n)
        hints.keepOver(findChild<QLabel*>(caption(n)));
    for (int n = 1; n <= 6; ++n)
        hints.keepOver(findChild<QLabel*>(QStringLiteral("icoBlocco0%1").arg(n)));
    hints.keepOver(findChild<QWidget*>(QStringLiteral("shpInfo")));
}

// The input rules of the card's fields.
void TfrmIstruttori::setInputRules()
{
    using Rule = KeyHandler::InputRule;
    for (const char* name : {"txtIva", "txtCarta", "txtPreavviso"})
        KeyHandler::inputRule(findChild<QWidget*>(QString::fromLatin1(name)), {Rule::Digits});
    for (const char* name : {"txtTotale", "txtRata"})
        KeyHandler::inputRule(findChild<QWidget*>(QString::fromLatin1(name)), {Rule::Money});
    for (const char* name : {"txtCodFisc", "txtSesso", "txtProvNasc", "txtProvRes", "txtIban"})
        KeyHandler::inputRule(findChild<QWidget*>(QString::fromLatin1(name)), {Rule::AnyKey, Rule::TrimUpper});
    KeyHandler::inputRule(edit("txtEmail"), {Rule::AnyKey, Rule::Trim});
}

void TfrmIstruttori::createRecordCycle()
{
    RecordCycle::Description d;
    d.schema = &TSchedaLavoratore;
    d.archivePath = &TfrmIstruttori::archivePath;
    d.requiredFields = [this] { return cardChecks(); };
    d.afterNewRecord = [this] { newCardDefaults(); };
    d.firstField = edit("txtCognome");
    cycle_ = chrome_->addCycle(d);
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
