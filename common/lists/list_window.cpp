#include "common/lists/list_window.h"

#include "base/control_text.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/pictures.h"
#include "base/textrules.h"
#include "base/window_events.h"
#include "common/controls/focus_highlight.h"
#include "common/controls/key_handler.h"
#include "common/lists/list_keys.h"
#include "common/records/archive_file.h"
#include "common/records/archive_messages.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <limits>

namespace {
const QColor kDarkCyan(0x00, 0x8B, 0x8B);
const QColor kCrimson(0xDC, 0x14, 0x3C);
const QColor kPanel(0xEE, 0xF2, 0xF7);
const QColor kSteel(0x46, 0x82, 0xB4);

QString emptyListText() { return QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."); }

// UltimaRicerca: one remembered find text per kind of list window.
QHash<QString, QString>& lastFinds()
{
    static QHash<QString, QString> texts;
    return texts;
}

QWidget* box(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    Look::solid(w, colour);
    return w;
}

QLabel* text(QWidget* parent, const QString& name, const QString& s, int points = 10, bool bold = false)
{
    QLabel* l = Look::label(parent, name, s);
    l->setFont(Look::verdana(points, bold));
    l->setWordWrap(true);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    QPushButton* b = Look::pushButton(parent, name, caption);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Look::verdana(10, true));
    b->setMinimumSize(110, 32);
    return b;
}

QLineEdit* edit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(Look::verdana(12, true));
    return e;
}

// How a search is made: a magnifier and three lines.
QWidget* explanation(QWidget* parent)
{
    QWidget* spiega = box(parent, QStringLiteral("shpSpiega"), Qt::white);
    auto* spiegaLayout = new QHBoxLayout(spiega);
    spiegaLayout->addWidget(Look::picture(spiega, QStringLiteral("imgSpiega"), Pictures::magnifier(56, kSteel)));
    auto* righe = new QVBoxLayout;
    righe->setSpacing(2);
    righe->addWidget(text(spiega, QStringLiteral("lblRigo04"),
                          QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle "
                                         "schede da trovare e premere il pulsante Cerca.")));
    righe->addWidget(
        text(spiega, QStringLiteral("lblRigo05"), QStringLiteral("Lasciare in bianco tutti gli altri campi.")));
    righe->addWidget(
        text(spiega, QStringLiteral("lblRigo06"),
             QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")));
    spiegaLayout->addLayout(righe, 1);
    return spiega;
}

// The column of white magnifiers at the left of the criteria.
QVBoxLayout* magnifiers(QWidget* parent)
{
    auto* icons = new QVBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        icons->addStretch();
        icons->addWidget(
            Look::picture(parent, QStringLiteral("icoTrova0%1").arg(i), Pictures::magnifier(32, Qt::white)));
    }
    icons->addStretch();
    return icons;
}

// The white band with the logo and the program's name.
QWidget* banner(QWidget* parent)
{
    QWidget* sfondo = box(parent, QStringLiteral("shpSfondo"), Qt::white);
    auto* layout = new QHBoxLayout(sfondo);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(Look::picture(sfondo, QStringLiteral("imgLogo"), Pictures::logo(36)));
    layout->addWidget(
        Look::picture(sfondo, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 32)));
    layout->addStretch();
    return sfondo;
}

// Sets the cursor for the time a search blocks the window.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}

ListWindow::ListWindow(QDialog* form, ListDescription description) : form_(form), description_(std::move(description))
{
    form_->setWindowTitle(description_.caption);
    form_->setFixedSize(862, 560);
    Look::verticalGradient(form_, Qt::black, Qt::white);

    auto* outer = new QGridLayout(form_);
    outer->setContentsMargins(14, 14, 14, 14);
    if (!description_.criteria.isEmpty()) {
        buildCriteriaPanel();
        outer->addWidget(panAvvio_, 0, 0);
    }
    buildResultsPanel();
    // The list lays its items out in ints of pixels: no more lines than fit.
    description_.mostLines = std::numeric_limits<int>::max() / itemHeight();
    outer->addWidget(panContainer_, 0, 0);
    panContainer_->setVisible(description_.criteria.isEmpty());

    // A list without criteria has no mode token: its one target applies.
    if (!description_.criteria.isEmpty())
        lblMemory_ = Look::hiddenLabel(form_, QStringLiteral("lblMemory"));

    WindowEvents::onShow(form_, [this] { formShow(); });
    WindowEvents::onClose(form_, [this] { formClose(); });
    connectListHandlers();
}

ListWindow::~ListWindow() = default;

void ListWindow::buildCriteriaPanel()
{
    panAvvio_ = box(form_, QStringLiteral("panAvvio"), kPanel);
    auto* layout = new QVBoxLayout(panAvvio_);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(explanation(panAvvio_));
    layout->addWidget(buildCriteriaFields(), 1);
    layout->addLayout(buildSearchRow());

    lblConta_ = Look::hiddenLabel(panAvvio_, QStringLiteral("lblConta"), QStringLiteral("0"));

    QList<QWidget*> order(criteria_.begin(), criteria_.end());
    order << btnCerca_ << btnAnnulla_;
    KeyHandler::tabOrder(order);
    KeyHandler::returnChain(QList<QWidget*>(criteria_.begin(), criteria_.end()), true);

    // btnCercaMouseDown: the wait text shows before the search blocks the window.
    connect(btnCerca_, &QPushButton::pressed, this, [this] {
        lblAttendere_->show();
        lblAttendere_->repaint();
    });
    connect(btnCerca_, &QPushButton::clicked, this, &ListWindow::btnCercaClick);
    connect(btnAnnulla_, &QPushButton::clicked, this, &ListWindow::closeForm);
}

// The criteria's edits, two a row, each under its caption, beside a column
// of magnifiers.
QWidget* ListWindow::buildCriteriaFields()
{
    QWidget* sfondoCampi = box(panAvvio_, QStringLiteral("shpSfondoCampi"), kSteel);
    auto* sfondoLayout = new QHBoxLayout(sfondoCampi);
    sfondoLayout->setContentsMargins(6, 6, 6, 6);
    sfondoLayout->addLayout(magnifiers(sfondoCampi));
    QWidget* campi = box(sfondoCampi, QStringLiteral("shpCampi"), Qt::white);
    auto* grid = new QGridLayout(campi);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < description_.criteria.size(); ++i) {
        const ListCriterion& c = description_.criteria.at(i);
        QLineEdit* e = edit(campi, QStringLiteral("txt") + c.field);
        QLabel* l = text(campi, c.label, c.caption, 10, true);
        l->setWordWrap(false);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);  // close to its own edit
        Look::setCaption(e, l);
        const int row = (i / 2) * 2, column = i % 2;
        grid->addWidget(l, row, column);
        grid->addWidget(FocusHighlight::wrap(e, QStringLiteral("eff") + c.field), row + 1, column);
        criteria_.append(e);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    sfondoLayout->addWidget(campi, 1);
    return sfondoCampi;
}

// The wait text at the left, "Chiudi" and "Cerca" at the right.
QHBoxLayout* ListWindow::buildSearchRow()
{
    auto* bottom = new QHBoxLayout;
    lblAttendere_ = text(panAvvio_, QStringLiteral("lblAttendere"),
                         QStringLiteral("Ricerca schede in corso. Attendere..."), 11, true);
    lblAttendere_->setWordWrap(false);
    Look::setTextColour(lblAttendere_, kDarkCyan);
    // Hidden without giving up its place, so that the buttons stay put.
    QSizePolicy keep = lblAttendere_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblAttendere_->setSizePolicy(keep);
    lblAttendere_->hide();
    bottom->addWidget(lblAttendere_, 1);
    btnAnnulla_ = button(panAvvio_, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"));
    btnCerca_ = button(panAvvio_, QStringLiteral("btnCerca"), QStringLiteral("Cerca"));
    bottom->addWidget(btnAnnulla_);
    bottom->addWidget(btnCerca_);
    return bottom;
}

void ListWindow::buildResultsPanel()
{
    panContainer_ = box(form_, QStringLiteral("panContainer"), kPanel);
    auto* layout = new QVBoxLayout(panContainer_);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(6);
    layout->addWidget(banner(panContainer_));
    layout->addWidget(text(panContainer_, QStringLiteral("lblRigo01"),
                           QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da "
                                          "cercare e premere il pulsante Trova.")));
    layout->addWidget(text(panContainer_, QStringLiteral("lblRigo02"),
                           QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, "
                                          "fare di nuovo clic su Trova.")));
    layout->addLayout(buildFindRow());
    layout->addWidget(buildList(), 1);
    QLabel* rigo03 =
        text(panContainer_, QStringLiteral("lblRigo03"),
             QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."), 10, true);
    Look::setTextColour(rigo03, kCrimson);
    layout->addWidget(rigo03);
    layout->addLayout(buildCloseRow());

    KeyHandler::tabOrder({txtTrova_, btnTrova_, lstRecords_, btnStampa_, btnChiudi_});
    // txtTrovaKeyDown: Return goes to the button; it does not search.
    KeyHandler::onReturn(txtTrova_, [btnTrova = btnTrova_] { btnTrova->setFocus(Qt::TabFocusReason); });

    connect(btnTrova_, &QPushButton::clicked, this, &ListWindow::btnTrovaClick);
    connect(btnStampa_, &QPushButton::clicked, this, &ListWindow::btnStampaClick);
    connect(btnChiudi_, &QPushButton::clicked, this, &ListWindow::closeForm);
}

// The find box: a magnifier, the text to find and "Trova".
QHBoxLayout* ListWindow::buildFindRow()
{
    auto* find = new QHBoxLayout;
    QWidget* lente = box(panContainer_, QStringLiteral("shpLente"), kSteel);
    auto* lenteLayout = new QHBoxLayout(lente);
    lenteLayout->setContentsMargins(4, 2, 4, 2);
    lenteLayout->addWidget(Look::picture(lente, QStringLiteral("imgLente"), Pictures::magnifier(28, Qt::white)));
    find->addWidget(lente);
    txtTrova_ = edit(panContainer_, QStringLiteral("txtTrova"));
    txtTrova_->setAccessibleName(QStringLiteral("Testo da trovare"));
    find->addWidget(txtTrova_, 1);
    btnTrova_ = button(panContainer_, QStringLiteral("btnTrova"), QStringLiteral("Trova"));
    find->addWidget(btnTrova_);
    return find;
}

// The list of lines in a fixed-pitch font, scrolling both ways.
QWidget* ListWindow::buildList()
{
    QWidget* lista = box(panContainer_, QStringLiteral("shpLista"), kSteel);
    auto* listaLayout = new QVBoxLayout(lista);
    listaLayout->setContentsMargins(3, 3, 3, 3);
    lstRecords_ = new QListWidget(lista);
    lstRecords_->setObjectName(QStringLiteral("lstRecords"));
    lstRecords_->setAccessibleName(QStringLiteral("Elenco delle schede"));
    lstRecords_->setFont(QFont(QStringLiteral("Courier New"), 12));
    QPalette lp = lstRecords_->palette();
    lp.setColor(QPalette::Text, Qt::black);
    lstRecords_->setPalette(lp);
    lstRecords_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords_->setUniformItemSizes(true);  // long lists stay quick to lay out
    lstRecords_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstRecords_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listaLayout->addWidget(lstRecords_);
    return lista;
}

// The count of a search at the left (a list with criteria), "Chiudi" and
// "Stampa" at the right.
QHBoxLayout* ListWindow::buildCloseRow()
{
    auto* bottom = new QHBoxLayout;
    if (!description_.criteria.isEmpty()) {
        lblTrovate_ = text(panContainer_, QStringLiteral("lblTrovate"), QString(), 10, true);
        Look::setTextColour(lblTrovate_, kDarkCyan);
        bottom->addWidget(lblTrovate_, 1);
    } else {
        bottom->addStretch(1);
    }
    btnChiudi_ = button(panContainer_, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    btnStampa_ = button(panContainer_, QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    bottom->addWidget(btnChiudi_);
    bottom->addWidget(btnStampa_);
    return bottom;
}

// lstRecordsDblClick: any double-click on the list, on an item or not; and
// the keyboard's, Return on the chosen line.
void ListWindow::connectListHandlers()
{
    lstRecords_->viewport()->installEventFilter(this);
    ListKeys::install(lstRecords_, [this] { lstRecordsDblClick(); });
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstRecords_->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lstRecordsDblClick();
        return true;
    }
    return false;
}

void ListWindow::formShow()
{
    // Centred on the screen, not on the editor that opened it.
    Look::centreOnScreen(form_);
    lastFinds()[description_.kind].clear();
    txtTrova_->clear();
    lstRecords_->setCurrentRow(-1);
    lstRecords_->clearSelection();
    if (!criteria_.isEmpty())
        criteria_.first()->setFocus(Qt::OtherFocusReason);
    else
        fill();
}

void ListWindow::formClose()
{
    lines_.clear();
    lstRecords_->clear();
    if (lblAttendere_)
        lblAttendere_->hide();
}

void ListWindow::closeForm() { form_->close(); }

QString ListWindow::lastFind(const QString& kind) { return lastFinds().value(kind); }

void ListWindow::btnCercaClick()
{
    QStringList texts;
    int n = 0;
    for (QLineEdit* e : criteria_) {
        texts.append(e->text());
        if (!TextRules::isBlank(e->text()))
            ++n;
    }
    lblConta_->setText(QString::number(n));

    QStringList lines;
    try {
        WaitCursor wait;
        lines_.clear();
        lstRecords_->clear();
        ListSearch::search(description_, texts, lines);
        lines_ = lines;
        showLines();
    } catch (const std::exception&) {  // an archive error, or no memory for the list
        lines_.clear();
        lstRecords_->clear();
        lblAttendere_->hide();
        Messages::plain(form_, ArchiveMessages::accessError());
        return;
    }
    lblTrovate_->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lines_.size()));
    panContainer_->show();
    panAvvio_->hide();
    lblAttendere_->hide();
    txtTrova_->clear();
    txtTrova_->setFocus(Qt::OtherFocusReason);
}

void ListWindow::fill()
{
    // A list without criteria that fails keeps what it listed before, and
    // reports the failure as a search does, once the window is on screen.
    QStringList lines;
    bool failed = false;
    try {
        WaitCursor wait;
        ListSearch::search(description_, QStringList(), lines);
    } catch (const std::exception&) {  // an archive error, or no memory for the list
        failed = true;
    }
    lines_ = lines;
    showLines();
    txtTrova_->setFocus(Qt::OtherFocusReason);
    if (failed)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (form_->isVisible())
                    Messages::plain(form_, ArchiveMessages::accessError());
            },
            Qt::QueuedConnection);
}

void ListWindow::showLines()
{
    lstRecords_->clear();
    lstRecords_->addItems(lines_);
    if (lines_.isEmpty())
        return;
    // Every item as wide as the longest line, so that each can be scrolled
    // to its end (the list takes one item's size for all).
    qsizetype longest = 0;
    for (const QString& l : lines_)
        longest = std::max(longest, l.size());
    const QFontMetrics fm(lstRecords_->font());
    const QSize size(std::max(1600, fm.horizontalAdvance(QLatin1Char('M')) * int(longest) + 16), itemHeight());
    lstRecords_->item(0)->setSizeHint(size);
    lstRecords_->item(int(lines_.size()) - 1)->setSizeHint(size);
}

int ListWindow::itemHeight() const { return QFontMetrics(lstRecords_->font()).height() + 2; }

void ListWindow::btnTrovaClick()
{
    if (lines_.isEmpty()) {
        Messages::plain(form_, emptyListText());
        return;
    }
    const QList<QListWidgetItem*> selected = lstRecords_->selectedItems();
    int current = selected.isEmpty() ? -1 : lstRecords_->row(selected.first());
    if (current < 0) {
        current = 0;
        lstRecords_->setCurrentRow(0);
    }
    const QString key = ListSearch::lowerAZ(txtTrova_->text());
    QString& last = lastFinds()[description_.kind];
    const int row = ListSearch::findNext(lines_, current, key, last);
    if (row >= 0 && row != current) {
        lstRecords_->setCurrentRow(row);
        lstRecords_->scrollToItem(lstRecords_->item(row));
    }
    last = key;
}

void ListWindow::btnStampaClick()
{
    // The print dialog and any failure belong to the report layer.
    if (description_.printList)
        description_.printList(form_, description_.printTitle, lines_);
}

void ListWindow::lstRecordsDblClick()
{
    const QList<QListWidgetItem*> selected = lstRecords_->selectedItems();
    if (!selected.isEmpty()) {
        const QListWidgetItem* item = selected.first();
        const QString token = lblMemory_ ? TextRules::trim(lblMemory_->text()) : QString();
        ListTarget::Apply apply;
        for (const ListTarget& t : description_.targets)
            if (t.token == token)
                apply = t.apply;
        QWidget* owner = form_->parentWidget();
        try {
            ListSearch::forEachEqual(description_, item->text(), [&apply, owner](const Record& record, qint64 number) {
                if (apply)
                    apply(owner, record, number);
            });
        } catch (const std::exception&) {
            // Closes without a message, keeping what was applied.
        }
    }
    closeForm();
}

void ListWindow::writeFields(QWidget* target, const Record& record, const QStringList& fields)
{
    if (!target)
        return;
    for (const QString& field : fields) {
        QWidget* control = target->findChild<QWidget*>(QStringLiteral("txt") + field);
        if (!control)
            control = target->findChild<QLabel*>(QStringLiteral("lbl") + field);
        if (control)
            ControlText::set(control, record.text(field.toLatin1().constData()));
    }
}
