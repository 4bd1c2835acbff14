#include "daily/turni.h"

#include "base/modal_dialog.h"
#include "base/pictures.h"
#include "base/textrules.h"
#include "common/controls/key_handler.h"
#include "common/editor/allega_cartella.h"
#include "common/editor/calendario.h"
#include "common/editor/editor_chrome.h"
#include "common/editor/editor_fields.h"
#include "common/editor/record_cycle.h"
#include "common/help/guida.h"
#include "daily/exp_turni.h"
#include "daily/stampa_turno.h"
#include "daily/trova_turni.h"
#include "daily/turni_record.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using EditorFields::SlotColumn;
using TextRules::two;

namespace {
// The slots' columns: the start and the end time, the workers with their
// imports, the activity.
QList<SlotColumn> slotColumns()
{
    return {
        SlotColumn(QStringLiteral("Inizio"), QStringLiteral("shpDalle"), QStringLiteral("lblCampo006"),
                   QStringLiteral("DALLE ORE"))
            .spokenAs(QStringLiteral("dalle ore"))
            .asTimes(),
        SlotColumn(QStringLiteral("Fine"), QStringLiteral("shpAlle"), QStringLiteral("lblCampo007"),
                   QStringLiteral("ALLE ORE"))
            .spokenAs(QStringLiteral("alle ore"))
            .asTimes(),
        SlotColumn(QStringLiteral("Lavoratore"), QStringLiteral("shpTurnisti"), QStringLiteral("lblCampo009"),
                   QStringLiteral("TURNISTI"))
            .spokenAs(QStringLiteral("turnisti"))
            .withImports(QStringLiteral("impLavoratore"),
                         QStringLiteral("Importa un turnista dall'archivio anagrafico dei lavoratori."),
                         QStringLiteral("Importa un turnista")),
        SlotColumn(QStringLiteral("Attivita"), QStringLiteral("shpAttivita"), QStringLiteral("lblCampo008"),
                   QStringLiteral("ATTIVITA' DA SVOLGERE"))
            .spokenAs(QStringLiteral("attività")),
    };
}
}

TfrmTurni::TfrmTurni(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTurni"));
    setWindowTitle(QStringLiteral(" Kalvenor - Programmazione turni"));
    setWindowState(Qt::WindowMaximized);

    chrome_ = std::make_unique<EditorChrome>(this, 995);
    createToolBar();
    chrome_->addFieldArea();
    QList<QWidget*> fields = createHeaderSection();
    // Section 2: the instructions.
    fields << EditorFields::instructions(chrome_->addSection(QStringLiteral("shpSez02")), TSchedaTurni,
                                         Pictures::calendar(48));
    fields << createSlotSection();
    chrome_->addStatusLine(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    EditorFields::attachmentLabels(this);
    lblFile = EditorFields::registerLabel(this);

    setKeyboardOrder(fields);
    createRecordCycle();
    connectWorkerImports();
}

void TfrmTurni::createToolBar()
{
    using Tool = EditorChrome::Tool;
    chrome_->addToolBar({
        EditorChrome::buttonBar({
            {Tool::Find, QStringLiteral("btnTrova"), [this] { btnTrovaClick(); }},
            {Tool::Attach, QStringLiteral("btnAllega"), [this] { btnAllegaClick(); }, QStringLiteral("Allega")},
            {Tool::Preview, QStringLiteral("btnAnteprima"), [this] { btnAnteprimaClick(); },
             QStringLiteral("Anteprima")},
            {Tool::Print, QStringLiteral("btnStampa"), [this] { btnStampaClick(); }, QStringLiteral("Stampa")},
            {Tool::Export, QStringLiteral("btnEsporta"), [this] { btnEsportaClick(); }},
            {Tool::Help, QStringLiteral("btnGuida"), [this] { btnGuidaClick(); }},
        }),
        EditorChrome::arrows(),
    });
}

// Section 1: the name and the day with their imports, the period, the site.
QList<QWidget*> TfrmTurni::createHeaderSection()
{
    QWidget* sez1 = chrome_->addSection(QStringLiteral("shpSez01"));
    auto* grid1 = new QGridLayout(sez1);
    StatusHints& hints = chrome_->hints();
    txtNome_ = EditorFields::tableName(sez1, grid1, TSchedaTurni, hints, [this] { impNomeClick(); });
    txtData_ =
        EditorFields::dateField(sez1, grid1, 0, 1, TSchedaTurni, "Data", QStringLiteral("lblCampo010"),
                                QStringLiteral("Data:"), QStringLiteral("impData"), hints, [this] { impDataClick(); });
    QLineEdit* periodo =
        EditorFields::captioned(sez1, grid1, 0, 2, TSchedaTurni, "Periodo", QStringLiteral("lblCampo002"),
                                QStringLiteral("Periodo validità:"), true);
    QLineEdit* sede = EditorFields::captioned(sez1, grid1, 0, 3, TSchedaTurni, "Sede", QStringLiteral("lblCampo003"),
                                              QStringLiteral("Sede operativa:"), true);
    grid1->setColumnStretch(0, 3);
    grid1->setColumnStretch(1, 2);
    grid1->setColumnStretch(2, 3);
    grid1->setColumnStretch(3, 3);
    return {txtNome_, txtData_, periodo, sede};
}

// Section 3: the twelve slots with their workers, the notes. Returns the
// edits slot by slot, the notes last.
QList<QWidget*> TfrmTurni::createSlotSection()
{
    QWidget* sez3 = chrome_->addSection(QStringLiteral("shpSez03"));
    auto* grid3 = new QGridLayout(sez3);
    QList<QWidget*> edits = EditorFields::slotGrid(sez3, grid3, TSchedaTurni, slotColumns(), chrome_->hints());
    const EditorFields::Notes notes =
        EditorFields::notes(sez3, TSchedaTurni, QStringLiteral("shpAnnotazioni"), QStringLiteral("lblCampo005"));
    grid3->addWidget(notes.bar, 13, 0, 1, 2);
    grid3->addWidget(notes.edit, 13, 2, 1, 2);
    edits << notes.edit;
    return edits;
}

// Keyboard order, and the Return chain that skips from the day nowhere.
void TfrmTurni::setKeyboardOrder(const QList<QWidget*>& fields)
{
    chrome_->tabOrder(fields);
    KeyHandler::returnChain({txtNome_, txtData_}, false);
    QList<QWidget*> chain = fields.mid(2);  // from the period on
    chain << txtNome_;
    KeyHandler::returnChain(chain, false);
}

void TfrmTurni::createRecordCycle()
{
    RecordCycle::Description d;
    d.schema = &TSchedaTurni;
    d.archivePath = [this] { return archivePath(); };
    d.requiredFields = [this] { return requiredFields(); };
    d.firstField = txtNome_;
    cycle_ = chrome_->addCycle(d);
}

void TfrmTurni::connectWorkerImports()
{
    for (int i = 1; i <= 12; ++i)
        connect(findChild<QToolButton*>(QStringLiteral("impLavoratore") + two(i)), &QToolButton::clicked, this,
                [this, i] { impLavoratoreClick(i); });
}

TfrmTurni::~TfrmTurni() = default;

QString TfrmTurni::archivePath() const { return TextRules::trim(lblFile->text()); }

bool TfrmTurni::requiredFields()
{
    return EditorFields::requireName(txtNome_)
           && EditorFields::require(txtData_, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                                                             "la data a cui si riferiscono i turni di lavoro."));
}

void TfrmTurni::impDataClick() { TfrmCalendario::open(this, QStringLiteral("turni")); }
void TfrmTurni::impNomeClick()
{
    if (openTimetablePicker)
        openTimetablePicker(this, QStringLiteral("turni"));
}
void TfrmTurni::impLavoratoreClick(int slot)
{
    if (openWorkerPicker)
        openWorkerPicker(this, QStringLiteral("turni_") + two(slot));
}
void TfrmTurni::btnAllegaClick() { TfrmAllegaCartella::open(this, QStringLiteral("turni")); }
void TfrmTurni::btnTrovaClick() { TfrmTrovaTurni::open(this, QStringLiteral("turni")); }
void TfrmTurni::btnAnteprimaClick() { ModalDialog<TfrmAnteprimaTurno>(this).exec(); }
void TfrmTurni::btnStampaClick() { ModalDialog<TfrmStampaTurno>(this).exec(); }
void TfrmTurni::btnEsportaClick() { ModalDialog<TfrmExpTurni>(this).exec(); }

void TfrmTurni::btnGuidaClick() { TfrmGuida::open(this, HelpTexts::calendarTitle(), HelpTexts::calendar()); }
