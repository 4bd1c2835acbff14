#include "weekly/settimanale.h"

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
#include "weekly/settimanale_record.h"
#include "weekly/stampa_set.h"
#include "weekly/trova_set.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
using EditorFields::SlotColumn;

// The grid's columns: the two times, then Monday to Sunday.
QList<SlotColumn> weekColumns()
{
    QList<SlotColumn> columns{
        SlotColumn(QStringLiteral("Inizio"), QStringLiteral("shpDalle"), QStringLiteral("lblCampo006"),
                   QStringLiteral("Dalle ore"))
            .spokenAs(QStringLiteral("dalle ore"))
            .asTimes(),
        SlotColumn(QStringLiteral("Fine"), QStringLiteral("shpAlle"), QStringLiteral("lblCampo007"),
                   QStringLiteral("Alle ore"))
            .spokenAs(QStringLiteral("alle ore"))
            .asTimes(),
    };
    struct Day {
        const char* field;
        const char* caption;
        const char* heading;
        const char* spoken;
    };
    const Day days[] = {{"Lun", "lblCampo008", "LUNEDI'", "lunedì"},
                        {"Mar", "lblCampo009", "MARTEDI'", "martedì"},
                        {"Mer", "lblCampo011", "MERCOLEDI'", "mercoledì"},
                        {"Gio", "lblCampo012", "GIOVEDI'", "giovedì"},
                        {"Ven", "lblCampo013", "VENERDI'", "venerdì"},
                        {"Sab", "lblCampo014", "SABATO", "sabato"},
                        {"Dom", "lblCampo015", "DOMENICA", "domenica"}};
    for (const Day& d : days) {
        const QString field = QLatin1String(d.field);
        SlotColumn day(field, QStringLiteral("shp") + field, QLatin1String(d.caption), QLatin1String(d.heading));
        day.spokenAs(QString::fromUtf8(d.spoken))
            .wideFor(8)  // the whole week in view; a longer text scrolls in its cell
            .headingIn(11);
        if (field == QLatin1String("Dom"))
            day.coloured(Qt::red);
        columns << day;
    }
    return columns;
}
}

TfrmSettimanale::TfrmSettimanale(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSettimanale"));
    setWindowTitle(QStringLiteral(" Kalvenor - Programmazione turni"));
    setWindowState(Qt::WindowMaximized);

    // As wide as a 1366-pixel screen allows, as narrow as the other editors on
    // a small one; the grid scrolls sideways in it.
    chrome_ = std::make_unique<EditorChrome>(this, 995, 1330);
    createToolBar();
    chrome_->addFieldArea();
    QList<QWidget*> fields = createHeaderSection();
    // Section 2: the instructions.
    fields << EditorFields::instructions(chrome_->addSection(QStringLiteral("shpSez02")), TSchedaSettimanale,
                                         Pictures::calendar(48));
    fields << createGridSection();
    chrome_->addStatusLine(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    EditorFields::attachmentLabels(this);
    lblFile = EditorFields::registerLabel(this);

    setKeyboardOrder(fields);
    createRecordCycle();
}

void TfrmSettimanale::createToolBar()
{
    using Tool = EditorChrome::Tool;
    chrome_->addToolBar({
        EditorChrome::buttonBar({
            {Tool::Find, QStringLiteral("btnTrova"), [this] { btnTrovaClick(); }},
            {Tool::Attach, QStringLiteral("btnAllega"), [this] { btnAllegaClick(); }, QStringLiteral("Allega")},
            {Tool::Preview, QStringLiteral("btnAnteprima"), [this] { btnAnteprimaClick(); }},
            {Tool::Print, QStringLiteral("btnStampa"), [this] { btnStampaClick(); }, QStringLiteral("Stampa")},
            {Tool::Help, QStringLiteral("btnGuida"), [this] { btnGuidaClick(); }},
        }),
        EditorChrome::arrows(),
    });
}

// Section 1: the name and the two dates with their imports, the site.
QList<QWidget*> TfrmSettimanale::createHeaderSection()
{
    QWidget* sez1 = chrome_->addSection(QStringLiteral("shpSez01"));
    auto* grid1 = new QGridLayout(sez1);
    StatusHints& hints = chrome_->hints();
    txtNome_ = EditorFields::tableName(sez1, grid1, TSchedaSettimanale, hints, [this] { impNomeClick(); });
    txtDataInizio_ = EditorFields::dateField(sez1, grid1, 0, 1, TSchedaSettimanale, "DataInizio",
                                             QStringLiteral("lblCampo010"), QStringLiteral("Data inizio:"),
                                             QStringLiteral("impDatainizio"), hints, [this] { impDatainizioClick(); });
    txtDataFine_ = EditorFields::dateField(sez1, grid1, 0, 2, TSchedaSettimanale, "DataFine",
                                           QStringLiteral("lblCampo002"), QStringLiteral("Data fine:"),
                                           QStringLiteral("impDataFine"), hints, [this] { impDataFineClick(); });
    QLineEdit* sede = EditorFields::captioned(sez1, grid1, 0, 3, TSchedaSettimanale, "Sede",
                                              QStringLiteral("lblCampo003"), QStringLiteral("Sede operativa:"), true);
    grid1->setColumnStretch(0, 3);
    grid1->setColumnStretch(1, 2);
    grid1->setColumnStretch(2, 2);
    grid1->setColumnStretch(3, 3);
    return {txtNome_, txtDataInizio_, txtDataFine_, sede};
}

// Section 3: the week's grid, scrolling sideways, over the notes band.
// Returns the cells slot by slot, the notes last.
QList<QWidget*> TfrmSettimanale::createGridSection()
{
    QWidget* sez3 = chrome_->addSection(QStringLiteral("shpSez03"));
    auto* sez3Layout = new QVBoxLayout(sez3);
    QList<QWidget*> cells;
    sez3Layout->addWidget(
        EditorFields::scrollingSlotGrid(sez3, TSchedaSettimanale, weekColumns(), 2, chrome_->hints(), cells));
    const EditorFields::Notes notes =
        EditorFields::notes(sez3, TSchedaSettimanale, QStringLiteral("shpAnnotazioni"), QStringLiteral("lblCampo005"));
    auto* notesRow = new QHBoxLayout;
    notesRow->setSpacing(EditorFields::kColumnSpacing);
    notes.bar->setFixedWidth(2 * EditorFields::kTimeWidth + EditorFields::kColumnSpacing);  // under the times
    notesRow->addWidget(notes.bar);
    notesRow->addWidget(notes.edit, 1);
    sez3Layout->addLayout(notesRow);
    cells << notes.edit;
    return cells;
}

// Keyboard order; the Return chain leads from the name to the start date,
// where Return opens the picker, and from the site round to the name.
void TfrmSettimanale::setKeyboardOrder(const QList<QWidget*>& fields)
{
    chrome_->tabOrder(fields);
    KeyHandler::returnChain({txtNome_, txtDataInizio_}, false);
    QList<QWidget*> chain = fields.mid(3);  // from the site on
    chain << txtNome_;
    KeyHandler::returnChain(chain, false);
}

void TfrmSettimanale::createRecordCycle()
{
    RecordCycle::Description d;
    d.schema = &TSchedaSettimanale;
    d.archivePath = [this] { return archivePath(); };
    d.requiredFields = [this] { return requiredFields(); };
    d.firstField = txtNome_;
    cycle_ = chrome_->addCycle(d);
}

TfrmSettimanale::~TfrmSettimanale() = default;

QString TfrmSettimanale::archivePath() const { return TextRules::trim(lblFile->text()); }

bool TfrmSettimanale::requiredFields()
{
    return EditorFields::requireName(txtNome_)
           && EditorFields::require(txtDataInizio_,
                                    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data "
                                                   "di inizio della settimana a cui si riferiscono i turni di lavoro."))
           && EditorFields::require(txtDataFine_,
                                    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data "
                                                   "di fine della settimana a cui si riferiscono i turni di lavoro."));
}

void TfrmSettimanale::impNomeClick()
{
    if (openTimetablePicker)
        openTimetablePicker(this, QStringLiteral("settimanale"));
}
void TfrmSettimanale::impDatainizioClick() { TfrmCalendario::open(this, QStringLiteral("set_inizio")); }
void TfrmSettimanale::impDataFineClick() { TfrmCalendario::open(this, QStringLiteral("set_fine")); }
void TfrmSettimanale::btnTrovaClick() { TfrmTrovaSet::open(this, QStringLiteral("settimanale")); }
void TfrmSettimanale::btnAllegaClick() { TfrmAllegaCartella::open(this, QStringLiteral("settimanale")); }
void TfrmSettimanale::btnAnteprimaClick() { ModalDialog<TfrmAnteprimaSet>(this).exec(); }
void TfrmSettimanale::btnStampaClick() { ModalDialog<TfrmStampaSet>(this).exec(); }
void TfrmSettimanale::btnGuidaClick() { TfrmGuida::open(this, HelpTexts::calendarTitle(), HelpTexts::calendar()); }
