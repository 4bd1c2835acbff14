#include "common/editor/editor_chrome.h"

#include "base/look.h"
#include "base/pictures.h"
#include "base/window_events.h"
#include "common/controls/input_guard.h"
#include "common/controls/key_handler.h"
#include "common/editor/record_cycle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using Tool = EditorChrome::Tool;

// Every tool of a role looks and reads the same in every editor.
struct RoleLook {
    int picture;  // a QStyle::StandardPixmap, or one of our drawings below
    const char* hint;
};
constexpr int kPaperclip = -1;
constexpr int kSpreadsheet = -2;

RoleLook lookOf(Tool::Role role)
{
    switch (role) {
    case Tool::New: return {QStyle::SP_FileIcon, "Prepara la schermata per la registrazione di una nuova scheda."};
    case Tool::Duplicate:
        return {QStyle::SP_FileDialogNewFolder,
                "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."};
    case Tool::Save: return {QStyle::SP_DialogSaveButton, "Salva la scheda corrente in archivio."};
    case Tool::Find: return {QStyle::SP_FileDialogContentsView, "Trova una scheda in archivio."};
    case Tool::Attach: return {kPaperclip, "Allega file alla scheda corrente."};
    case Tool::Preview:
        return {QStyle::SP_FileDialogInfoView, "Visualizza l'anteprima di stampa della scheda corrente."};
    case Tool::Print: return {QStyle::SP_FileDialogDetailedView, "Stampa la scheda corrente."};
    case Tool::Export: return {kSpreadsheet, "Esporta le schede in archivio in un file di Microsoft Excel."};
    case Tool::Expiring:
        return {QStyle::SP_MessageBoxWarning, "Visualizza il riepilogo dei contratti in scadenza o scaduti."};
    case Tool::Help: return {QStyle::SP_DialogHelpButton, "Visualizza la guida in linea."};
    case Tool::Exit: return {QStyle::SP_DialogCloseButton, "Esci da questa schermata di lavoro."};
    case Tool::First: return {QStyle::SP_MediaSkipBackward, "Visualizza la prima scheda in archivio."};
    case Tool::Previous: return {QStyle::SP_ArrowBack, "Visualizza la scheda precedente in archivio."};
    case Tool::Next: return {QStyle::SP_ArrowForward, "Visualizza la scheda successiva in archivio."};
    case Tool::Last: return {QStyle::SP_MediaSkipForward, "Visualizza l'ultima scheda in archivio."};
    }
    return {QStyle::SP_FileIcon, ""};
}

QIcon pictureOf(int picture)
{
    if (picture == kPaperclip)
        return QIcon(Pictures::paperclip(64));
    if (picture == kSpreadsheet)
        return QIcon(Pictures::spreadsheet(64));
    return Look::standard(picture);
}

bool isArrow(Tool::Role role) { return role >= Tool::First; }
}

EditorChrome::EditorChrome(QWidget* form, int panelWidth, int widestWidth)
    : form_(form),
      panInfo_(new QLabel(form)),
      statusRow_(new QWidget(form)),
      panelWidth_(panelWidth),
      widestWidth_(std::max(panelWidth, widestWidth)),
      hints_(panInfo_)
{
    panInfo_->setObjectName(QStringLiteral("panInfo"));
    panInfo_->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo_->setStyleSheet(QStringLiteral("color: white;"));
    Look::verticalGradient(form, QColor(0xB0, 0xC4, 0xDE), Qt::white);
    // The panel is centred in the form; on a screen smaller than the panel
    // the page scrolls, so that every field stays reachable, and the status
    // line stays in view under it.
    QWidget* page = Look::scrollingPage(form, statusRow_);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 6, 0, 6);  // 1024 pixels hold the panel and a scroll bar
    auto* row = new QHBoxLayout;
    panel_ = new QWidget(page);
    panel_->setObjectName(QStringLiteral("panContainer"));
    panel_->setMinimumWidth(panelWidth);
    panel_->setMaximumWidth(widestWidth_);
    row->addStretch();
    row->addWidget(panel_, 1);
    row->addStretch();
    pageLayout->addStretch();
    pageLayout->addLayout(row);
    pageLayout->addStretch();
    hints_.clearOver(page);
    hints_.clearOver(statusRow_);
    layout_ = new QVBoxLayout(panel_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(6);
}

EditorChrome::Group EditorChrome::arrows(const QString& name)
{
    return {name,
            {{Tool::First, QStringLiteral("cmdPrimo")},
             {Tool::Previous, QStringLiteral("cmdIndietro")},
             {Tool::Next, QStringLiteral("cmdAvanti")},
             {Tool::Last, QStringLiteral("cmdUltimo")}}};
}

EditorChrome::Group EditorChrome::buttonBar(const QList<Tool>& own)
{
    QList<Tool> tools{{Tool::New, QStringLiteral("btnNuovo")},
                      {Tool::Duplicate, QStringLiteral("btnDuplica")},
                      {Tool::Save, QStringLiteral("btnSalva")}};
    tools << own << Tool{Tool::Exit, QStringLiteral("btnEsci")};
    return {QStringLiteral("shpPulsanti"), tools, true};
}

void EditorChrome::addToolBar(const QList<Group>& groups)
{
    auto* row = new QHBoxLayout;
    for (const Group& g : groups) {
        auto* box = new QWidget(panel_);
        box->setObjectName(g.name);
        Look::solid(box, Qt::white);
        auto* boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(6, 4, 6, 4);
        for (const Tool& t : g.tools) {
            if (t.role == Tool::Next)
                boxLayout->addWidget(createRecordNumber(box));
            boxLayout->addWidget(createTool(box, t));
        }
        if (g.stretch)
            boxLayout->addStretch();
        row->addWidget(box, g.stretch ? 1 : 0);
        hints_.clearOver(box);
    }
    layout_->addLayout(row);
    hints_.clearOver(form_);
    hints_.clearOver(panel_);
}

// lblPosizione, between the second and the third arrow.
QLabel* EditorChrome::createRecordNumber(QWidget* box)
{
    lblPosizione_ = new QLabel(box);
    lblPosizione_->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione_->setAlignment(Qt::AlignCenter);
    lblPosizione_->setFont(Look::verdana(12, true));
    lblPosizione_->setMinimumWidth(60);
    // A screen reader says the number (the label's text) and what it is.
    lblPosizione_->setAccessibleDescription(QStringLiteral("Numero scheda"));
    return lblPosizione_;
}

// A tool's image button with the picture and hint of its role, running the
// editor's action, or closing the form for Exit; the record cycle's tools
// are wired by addCycle.
QToolButton* EditorChrome::createTool(QWidget* box, const Tool& t)
{
    const RoleLook look = lookOf(t.role);
    const QString hint = QString::fromUtf8(look.hint);
    QToolButton* b = Look::imageButton(box, t.name, pictureOf(look.picture), hint, isArrow(t.role) ? 28 : 36);
    if (!t.caption.isEmpty()) {
        b->setText(t.caption);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFont(Look::verdana(11, true));
    }
    hints_.hint(b, hint);
    byRole_.insert(t.role, b);
    tools_ << b;
    if (t.action)
        QObject::connect(b, &QToolButton::clicked, form_, t.action);
    else if (t.role == Tool::Exit)
        QObject::connect(b, &QToolButton::clicked, form_, &QWidget::close);
    return b;
}

void EditorChrome::addStatusLine(const QString& designText)
{
    auto* row = new QHBoxLayout(statusRow_);
    row->setContentsMargins(0, 0, 0, 6);
    auto* info = new QWidget(statusRow_);
    info->setObjectName(QStringLiteral("shpInfo"));
    Look::solid(info, QColor(0x1F, 0x4E, 0x8C));
    // As wide as the panel above it, narrower only in a narrower window.
    info->setMinimumWidth(std::min(panelWidth_, 320));
    info->setMaximumWidth(widestWidth_);
    info->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* l = new QHBoxLayout(info);
    l->setContentsMargins(8, 4, 8, 4);
    panInfo_->setParent(info);
    panInfo_->setText(designText);
    // A character that a field refuses, the line says why, until the
    // refusal is over; then it shows again what it showed before.
    QLabel* pan = panInfo_;
    InputGuard::onRefusal(form_, [pan, told = QString(), before = QString()](const QString& why) mutable {
        if (!why.isEmpty()) {
            if (pan->text() != told)
                before = pan->text();
            told = why;
            pan->setText(why);
        } else if (!told.isEmpty()) {
            if (pan->text() == told)
                pan->setText(before);
            told.clear();
        }
    });
    l->addWidget(panInfo_);
    row->addStretch();
    row->addWidget(info, 1);
    row->addStretch();
}

void EditorChrome::tabOrder(const QList<QWidget*>& fields) { KeyHandler::tabOrder(tools_ + fields); }

QToolButton* EditorChrome::tool(const QString& name) const { return panel_->findChild<QToolButton*>(name); }

RecordCycle* EditorChrome::addCycle(const RecordCycle::Description& description)
{
    auto* cycle = new RecordCycle(form_, lblPosizione_, description);
    connectCycle(*cycle);
    return cycle;
}

void EditorChrome::connectCycle(RecordCycle& cycle)
{
    const std::pair<Tool::Role, void (RecordCycle::*)()> actions[] = {
        {Tool::New, &RecordCycle::newRecord},       {Tool::Save, &RecordCycle::save},
        {Tool::Duplicate, &RecordCycle::duplicate}, {Tool::First, &RecordCycle::first},
        {Tool::Previous, &RecordCycle::previous},   {Tool::Next, &RecordCycle::next},
        {Tool::Last, &RecordCycle::last},
    };
    for (const auto& [role, action] : actions)
        if (QToolButton* b = byRole_.value(role))
            QObject::connect(b, &QToolButton::clicked, &cycle, [&cycle, step = action] { (cycle.*step)(); });
    // Each showing starts a new record; nothing is asked about unsaved edits.
    WindowEvents::onShow(form_, [&cycle] { cycle.newRecord(); });
}

QWidget* EditorChrome::addFieldArea(Qt::Orientation sections)
{
    fieldArea_ = new QWidget(panel_);
    fieldArea_->setObjectName(QStringLiteral("shpCampi"));
    Look::solid(fieldArea_, Qt::white);
    QBoxLayout* l =
        sections == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(fieldArea_)) : new QHBoxLayout(fieldArea_);
    l->setContentsMargins(8, 8, 8, 8);
    layout_->addWidget(fieldArea_);
    hints_.clearOver(fieldArea_);
    return fieldArea_;
}

QWidget* EditorChrome::addSection(const QString& name)
{
    auto* s = new QWidget(fieldArea_);
    s->setObjectName(name);
    Look::verticalGradient(s, QColor(0x1F, 0x3A, 0x6E), Qt::white);
    fieldArea_->layout()->addWidget(s);
    hints_.clearOver(s);
    return s;
}

QList<QWidget*> EditorChrome::addBlockSection(const QString& name, const QList<Block>& blocks)
{
    auto* s = new QWidget(fieldArea_);
    s->setObjectName(name);
    Look::solid(s, Qt::white);
    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    hints_.clearOver(s);
    QList<QWidget*> made;
    for (const Block& b : blocks) {
        auto* bar = new QWidget(s);
        bar->setObjectName(b.barName);
        Look::solid(bar, QColor(0x1F, 0x4E, 0x8C));
        auto* barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(6, 1, 6, 1);
        QLabel* picture = Look::picture(bar, b.pictureName, b.picture);
        picture->setStyleSheet(QStringLiteral("background: white; border-radius: 3px; padding: 1px;"));
        barLayout->addWidget(picture);
        barLayout->addStretch();
        l->addWidget(bar);
        hints_.clearOver(bar);
        auto* block = new QWidget(s);
        l->addWidget(block);
        hints_.clearOver(block);
        made << block;
    }
    fieldArea_->layout()->addWidget(s);
    return made;
}

QLabel* EditorChrome::caption(QWidget* parent, const QString& name, const QString& text, QWidget* buddy,
                              const QColor& colour)
{
    QLabel* l = Look::label(parent, name, text);
    l->setFont(Look::verdana(10, true));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    if (buddy)
        Look::setCaption(buddy, l);
    return l;
}

QLineEdit* EditorChrome::edit(QWidget* parent, const QString& name, int maxLength, Qt::Alignment alignment)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    KeyHandler::inputRule(e, {KeyHandler::InputRule::AnyKey, KeyHandler::InputRule::Keep, maxLength});
    e->setFont(Look::verdana(12, true));
    e->setAlignment(alignment | Qt::AlignVCenter);
    return e;
}

QComboBox* EditorChrome::combo(QWidget* parent, const QString& name, int maxLength, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);  // what is typed stays as typed
    c->setFont(Look::verdana(12, true));
    c->addItems(items);
    c->setCurrentIndex(-1);
    KeyHandler::inputRule(c, {KeyHandler::InputRule::AnyKey, KeyHandler::InputRule::Keep, maxLength});
    return c;
}
