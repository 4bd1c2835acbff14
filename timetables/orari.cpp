#include "timetables/orari.h"
#include "common/allega_cartella.h"
#include "common/guida.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/modal_dialog.h"
#include "base/program.h"
#include "base/textrules.h"
#include "common/editor_chrome.h"
#include "common/editor_fields.h"
#include "common/focus_highlight.h"
#include "common/key_handler.h"
#include "common/record_cycle.h"
#include "timetables/exp_orari.h"
#include "timetables/stampa_orario.h"
#include "timetables/orari_record.h"
#include "timetables/trova_orari.h"
#include "base/pictures.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

QString TfrmOrari::archivePath() { return Program::path(Orari::fileName()); }

TfrmOrari::TfrmOrari(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOrari"));
    setWindowTitle(QStringLiteral(" Kalvenor - Impostazione Orari"));
    setWindowState(Qt::WindowMaximized);

    chrome_ = std::make_unique<EditorChrome>(this, 980);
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

    chrome_->addFieldArea();

    // Section 1: name, period and site side by side.
    QWidget* sez1 = chrome_->addSection(QStringLiteral("shpSez01"));
    auto* grid1 = new QGridLayout(sez1);
    QList<QWidget*> chain;
    chain << EditorFields::captioned(sez1, grid1, 0, 0, TSchedaOrario, "Nome", QStringLiteral("lblCampo001"),
                                     QStringLiteral("Nome tabella turni:"), true)
          << EditorFields::captioned(sez1, grid1, 0, 1, TSchedaOrario, "Periodo", QStringLiteral("lblCampo002"),
                                     QStringLiteral("Periodo validità:"), true)
          << EditorFields::captioned(sez1, grid1, 0, 2, TSchedaOrario, "Sede", QStringLiteral("lblCampo003"),
                                     QStringLiteral("Sede operativa:"), true);

    // Section 2: the instructions, with the picture at the right.
    QLineEdit* disposizioni =
        EditorFields::instructions(chrome_->addSection(QStringLiteral("shpSez02")), TSchedaOrario, Pictures::clock(48));
    chain.append(disposizioni);

    // Section 3: twelve slots, then the notes.
    QWidget* sez3 = chrome_->addSection(QStringLiteral("shpSez03"));
    auto* grid3 = new QGridLayout(sez3);
    using EditorFields::cellColumn;
    using EditorFields::timeColumn;
    chain << EditorFields::slotGrid(sez3, grid3, TSchedaOrario,
                                    {timeColumn(QStringLiteral("Inizio"), QStringLiteral("shpDalle"),
                                                QStringLiteral("lblCampo005"), QStringLiteral("DALLE ORE:"),
                                                QStringLiteral("dalle ore")),
                                     timeColumn(QStringLiteral("Fine"), QStringLiteral("shpAlle"),
                                                QStringLiteral("lblCampo006"), QStringLiteral("ALLE ORE:"),
                                                QStringLiteral("alle ore")),
                                     cellColumn(QStringLiteral("Attivita"), QStringLiteral("shpAttivita"),
                                                QStringLiteral("lblCampo007"), QStringLiteral("ATTIVITA' DA SVOLGERE:"),
                                                QStringLiteral("attività"))},
                                    chrome_->hints());
    const EditorFields::Notes notes =
        EditorFields::notes(sez3, TSchedaOrario, QStringLiteral("Rectangle4"), QStringLiteral("lblCampo008"));
    grid3->addWidget(notes.bar, 13, 0, 1, 2);
    grid3->addWidget(notes.edit, 13, 2);
    chain.append(notes.edit);

    chrome_->addStatusLine(QStringLiteral("Pronto per archiviare una nuova scheda..."));

    EditorFields::attachmentLabels(this);

    chrome_->tabOrder(chain);
    KeyHandler::returnChain(chain, true);
    txtNome_ = findChild<QLineEdit*>(QStringLiteral("txtNome"));

    RecordCycle::Description d;
    d.schema = &TSchedaOrario;
    d.archivePath = &TfrmOrari::archivePath;
    d.requiredFields = [this] { return EditorFields::requireName(txtNome_); };
    d.firstField = txtNome_;
    cycle_ = new RecordCycle(this, chrome_->lblPosizione(), d);
    chrome_->connectCycle(*cycle_);
}

TfrmOrari::~TfrmOrari() = default;

void TfrmOrari::btnAllegaClick() { TfrmAllegaCartella::open(this, QStringLiteral("orari")); }
void TfrmOrari::btnTrovaClick() { TfrmTrovaOrari::open(this, QStringLiteral("orari")); }
void TfrmOrari::btnStampaClick() { TfrmStampaOrario::open(this); }
void TfrmOrari::btnEsportaClick() { ModalDialog<TfrmExpOrari>(this).exec(); }

void TfrmOrari::btnGuidaClick() { TfrmGuida::open(this, HelpTexts::timetableTitle(), HelpTexts::timetable()); }
