#include "timetables/orari.h"

#include "base/look.h"
#include "base/messages.h"
#include "base/modal_dialog.h"
#include "base/pictures.h"
#include "base/program.h"
#include "base/textrules.h"
#include "common/controls/focus_highlight.h"
#include "common/controls/key_handler.h"
#include "common/editor/allega_cartella.h"
#include "common/editor/editor_chrome.h"
#include "common/editor/editor_fields.h"
#include "common/editor/record_cycle.h"
#include "common/help/guida.h"
#include "timetables/exp_orari.h"
#include "timetables/orari_record.h"
#include "timetables/stampa_orario.h"
#include "timetables/trova_orari.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using EditorFields::SlotColumn;

// The slots' columns: the start and the end time, the activity.
QList<SlotColumn> slotColumns()
{
    return {
        SlotColumn(QStringLiteral("Inizio"), QStringLiteral("shpDalle"), QStringLiteral("lblCampo005"),
                   QStringLiteral("DALLE ORE:"))
            .spokenAs(QStringLiteral("dalle ore"))
            .asTimes(),
        SlotColumn(QStringLiteral("Fine"), QStringLiteral("shpAlle"), QStringLiteral("lblCampo006"),
                   QStringLiteral("ALLE ORE:"))
            .spokenAs(QStringLiteral("alle ore"))
            .asTimes(),
        SlotColumn(QStringLiteral("Attivita"), QStringLiteral("shpAttivita"), QStringLiteral("lblCampo007"),
                   QStringLiteral("ATTIVITA' DA SVOLGERE:"))
            .spokenAs(QStringLiteral("attività")),
    };
}
}

QString TfrmOrari::archivePath() { return Program::path(Orari::fileName()); }

TfrmOrari::TfrmOrari(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOrari"));
    setWindowTitle(QStringLiteral(" Kalvenor - Impostazione Orari"));
    setWindowState(Qt::WindowMaximized);

    chrome_ = std::make_unique<EditorChrome>(this, 980);
    createToolBar();
    chrome_->addFieldArea();
    QList<QWidget*> fields = createHeaderSection();
    // Section 2: the instructions, with the picture at the right.
    fields << EditorFields::instructions(chrome_->addSection(QStringLiteral("shpSez02")), TSchedaOrario,
                                         Pictures::clock(48));
    fields << createSlotSection();
    chrome_->addStatusLine(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    EditorFields::attachmentLabels(this);

    chrome_->tabOrder(fields);
    KeyHandler::returnChain(fields, true);
    txtNome_ = findChild<QLineEdit*>(QStringLiteral("txtNome"));
    createRecordCycle();
}

void TfrmOrari::createToolBar()
{
    using Tool = EditorChrome::Tool;
    chrome_->addToolBar({
        EditorChrome::buttonBar({
            {Tool::Find, QStringLiteral("btnTrova"), [this] { btnTrovaClick(); }},
            {Tool::Attach, QStringLiteral("btnAllega"), [this] { btnAllegaClick(); }, QStringLiteral("Allega")},
            {Tool::Print, QStringLiteral("btnStampa"), [this] { btnStampaClick(); }, QStringLiteral("Stampa")},
            {Tool::Export, QStringLiteral("btnEsporta"), [this] { btnEsportaClick(); }},
            {Tool::Help, QStringLiteral("btnGuida"), [this] { btnGuidaClick(); }},
        }),
        EditorChrome::arrows(),
    });
}

// Section 1: name, period and site side by side.
QList<QWidget*> TfrmOrari::createHeaderSection()
{
    QWidget* sez1 = chrome_->addSection(QStringLiteral("shpSez01"));
    auto* grid1 = new QGridLayout(sez1);
    return {EditorFields::captioned(sez1, grid1, 0, 0, TSchedaOrario, "Nome", QStringLiteral("lblCampo001"),
                                    QStringLiteral("Nome tabella turni:"), true),
            EditorFields::captioned(sez1, grid1, 0, 1, TSchedaOrario, "Periodo", QStringLiteral("lblCampo002"),
                                    QStringLiteral("Periodo validità:"), true),
            EditorFields::captioned(sez1, grid1, 0, 2, TSchedaOrario, "Sede", QStringLiteral("lblCampo003"),
                                    QStringLiteral("Sede operativa:"), true)};
}

// Section 3: twelve slots, then the notes. Returns the edits slot by slot,
// the notes last.
QList<QWidget*> TfrmOrari::createSlotSection()
{
    QWidget* sez3 = chrome_->addSection(QStringLiteral("shpSez03"));
    auto* grid3 = new QGridLayout(sez3);
    QList<QWidget*> edits = EditorFields::slotGrid(sez3, grid3, TSchedaOrario, slotColumns(), chrome_->hints());
    const EditorFields::Notes notes =
        EditorFields::notes(sez3, TSchedaOrario, QStringLiteral("Rectangle4"), QStringLiteral("lblCampo008"));
    grid3->addWidget(notes.bar, 13, 0, 1, 2);
    grid3->addWidget(notes.edit, 13, 2);
    edits << notes.edit;
    return edits;
}

void TfrmOrari::createRecordCycle()
{
    RecordCycle::Description d;
    d.schema = &TSchedaOrario;
    d.archivePath = &TfrmOrari::archivePath;
    d.requiredFields = [this] { return EditorFields::requireName(txtNome_); };
    d.firstField = txtNome_;
    cycle_ = chrome_->addCycle(d);
}

TfrmOrari::~TfrmOrari() = default;

void TfrmOrari::btnAllegaClick() { TfrmAllegaCartella::open(this, QStringLiteral("orari")); }
void TfrmOrari::btnTrovaClick() { TfrmTrovaOrari::open(this, QStringLiteral("orari")); }
void TfrmOrari::btnStampaClick() { TfrmStampaOrario::open(this); }
void TfrmOrari::btnEsportaClick() { ModalDialog<TfrmExpOrari>(this).exec(); }

void TfrmOrari::btnGuidaClick() { TfrmGuida::open(this, HelpTexts::timetableTitle(), HelpTexts::timetable()); }
