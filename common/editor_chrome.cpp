#include "common/editor_chrome.h"
#include "app/look.h"
#include "app/shell.h"
#include "common/record_cycle.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
struct Arrow {
    const char* name;
    QStyle::StandardPixmap icon;
    const char* hint;
};
const Arrow kArrows[] = {
    {"cmdPrimo", QStyle::SP_MediaSkipBackward, "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", QStyle::SP_ArrowBack, "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", QStyle::SP_ArrowForward, "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", QStyle::SP_MediaSkipForward, "Visualizza l'ultima scheda in archivio."},
};

// The tools of the editors, with their pictures and hints.
struct KnownTool {
    const char* name;
    int icon;  // a QStyle::StandardPixmap, or one of our drawings below
    const char* hint;
    const char* caption;
};
const KnownTool kKnownTools[] = {
    {"btnNuovo", QStyle::SP_FileIcon, "Prepara la schermata per la registrazione di una nuova scheda.", ""},
    {"btnDuplica", QStyle::SP_FileDialogNewFolder,
     "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.", ""},
    {"btnSalva", QStyle::SP_DialogSaveButton, "Salva la scheda corrente in archivio.", ""},
    {"btnTrova", QStyle::SP_FileDialogContentsView, "Trova una scheda in archivio.", ""},
    {"btnAllega", -1, "Allega file alla scheda corrente.", "Allega"},
    {"btnAnteprima", QStyle::SP_FileDialogInfoView, "Visualizza l'anteprima di stampa della scheda corrente.", "Anteprima"},
    {"btnStampa", QStyle::SP_FileDialogDetailedView, "Stampa la scheda corrente.", "Stampa"},
    {"btnEsporta", -2, "Esporta le schede in archivio in un file di Microsoft Excel.", ""},
    {"btnGuida", QStyle::SP_DialogHelpButton, "Visualizza la guida in linea.", ""},
    {"btnEsci", QStyle::SP_DialogCloseButton, "Esci da questa schermata di lavoro.", ""},
};
}

namespace {
QIcon iconOf(int icon)
{
    if (icon == -1)
        return QIcon(Pictures::paperclip(64));
    if (icon == -2)
        return QIcon(Pictures::spreadsheet(64));
    return Look::standard(icon);
}
}

namespace {
// Each showing of an editor starts a new record; closing it brings the main
// menu back. Nothing is asked about unsaved edits.
class ShowAndClose : public QObject {
public:
    ShowAndClose(QWidget* form, RecordCycle& cycle) : QObject(form), form_(form), cycle_(cycle) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            cycle_.newRecord();
        else if (event->type() == QEvent::Close)
            Shell::backToMainMenu(form_);
        return false;
    }

private:
    QWidget* form_;
    RecordCycle& cycle_;
};
}

EditorChrome::EditorChrome(QWidget* form, int panelWidth)
    : form_(form), panInfo_(new QLabel(form)), hints_(panInfo_)
{
    panInfo_->setObjectName(QStringLiteral("panInfo"));
    panInfo_->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo_->setStyleSheet(QStringLiteral("color: white;"));
    Look::verticalGradient(form, QColor(0xB0, 0xC4, 0xDE), Qt::white);
    auto* outer = new QVBoxLayout(form);
    auto* row = new QHBoxLayout;
    panel_ = new QWidget(form);
    panel_->setObjectName(QStringLiteral("panContainer"));
    panel_->setFixedWidth(panelWidth);
    row->addStretch();
    row->addWidget(panel_);
    row->addStretch();
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();
    layout_ = new QVBoxLayout(panel_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(6);
}

QList<EditorChrome::Tool> EditorChrome::standardTools(const QStringList& names)
{
    QList<Tool> tools;
    for (const QString& name : names)
        for (const KnownTool& k : kKnownTools)
            if (name == QLatin1String(k.name))
                tools.append({name, iconOf(k.icon), QString::fromUtf8(k.hint), QString::fromUtf8(k.caption)});
    return tools;
}

void EditorChrome::addToolBar(const QList<Tool>& tools)
{
    auto* top = new QHBoxLayout;
    auto* bar = new QWidget(panel_);
    bar->setObjectName(QStringLiteral("shpPulsanti"));
    Look::solid(bar, Qt::white);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 4, 6, 4);
    for (const Tool& t : tools) {
        QToolButton* b = Look::imageButton(bar, t.name, t.icon, t.hint, 36);
        if (!t.caption.isEmpty()) {
            b->setText(t.caption);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setFont(Look::verdana(11, true));
        }
        barLayout->addWidget(b);
        hints_.hint(b, t.hint);
    }
    barLayout->addStretch();
    top->addWidget(bar, 1);

    auto* box = new QWidget(panel_);
    box->setObjectName(QStringLiteral("shpRecord"));
    Look::solid(box, Qt::white);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(6, 4, 6, 4);
    for (int i = 0; i < 4; ++i) {
        const Arrow& a = kArrows[i];
        if (i == 2) {
            lblPosizione_ = new QLabel(box);
            lblPosizione_->setObjectName(QStringLiteral("lblPosizione"));
            lblPosizione_->setAlignment(Qt::AlignCenter);
            lblPosizione_->setFont(Look::verdana(12, true));
            lblPosizione_->setMinimumWidth(60);
            lblPosizione_->setAccessibleName(QStringLiteral("Numero scheda"));
            boxLayout->addWidget(lblPosizione_);
        }
        QToolButton* b = Look::imageButton(box, QString::fromLatin1(a.name), Look::standard(a.icon),
                                           QString::fromUtf8(a.hint), 28);
        boxLayout->addWidget(b);
        hints_.hint(b, QString::fromUtf8(a.hint));
    }
    top->addWidget(box);
    layout_->addLayout(top);
    for (QWidget* w : {form_, panel_, bar, box})
        hints_.clearOver(w);
}

void EditorChrome::addStatusLine(const QString& designText)
{
    auto* info = new QWidget(panel_);
    info->setObjectName(QStringLiteral("shpInfo"));
    Look::solid(info, QColor(0x1F, 0x4E, 0x8C));
    auto* l = new QHBoxLayout(info);
    l->setContentsMargins(8, 4, 8, 4);
    panInfo_->setParent(info);
    panInfo_->setText(designText);
    l->addWidget(panInfo_);
    layout_->addWidget(info);
}

QToolButton* EditorChrome::tool(const QString& name) const { return panel_->findChild<QToolButton*>(name); }

void EditorChrome::connectCycle(RecordCycle& cycle)
{
    const std::pair<const char*, void (RecordCycle::*)()> actions[] = {
        {"btnNuovo", &RecordCycle::newRecord}, {"btnSalva", &RecordCycle::save},
        {"btnDuplica", &RecordCycle::duplicate}, {"cmdPrimo", &RecordCycle::first},
        {"cmdIndietro", &RecordCycle::previous}, {"cmdAvanti", &RecordCycle::next},
        {"cmdUltimo", &RecordCycle::last},
    };
    for (const auto& [name, action] : actions)
        if (QToolButton* b = tool(QString::fromLatin1(name)))
            QObject::connect(b, &QToolButton::clicked, form_, [&cycle, action = action] { (cycle.*action)(); });
    form_->installEventFilter(new ShowAndClose(form_, cycle));
}

QWidget* EditorChrome::addFieldArea()
{
    fieldArea_ = new QWidget(panel_);
    fieldArea_->setObjectName(QStringLiteral("shpCampi"));
    Look::solid(fieldArea_, Qt::white);
    auto* l = new QVBoxLayout(fieldArea_);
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

QLabel* EditorChrome::caption(QWidget* parent, const QString& name, const QString& text, QWidget* buddy)
{
    QLabel* l = Look::label(parent, name, text);
    l->setFont(Look::verdana(10, true));
    l->setStyleSheet(QStringLiteral("color: white;"));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit* EditorChrome::edit(QWidget* parent, const QString& name, int maxLength, bool centred)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setFont(Look::verdana(12, true));
    if (centred)
        e->setAlignment(Qt::AlignCenter);
    return e;
}
