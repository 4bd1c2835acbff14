#include "common/editor/editor_fields.h"

#include "base/look.h"
#include "base/messages.h"
#include "base/textrules.h"
#include "common/controls/focus_highlight.h"
#include "common/controls/key_handler.h"
#include "common/controls/status_hints.h"
#include "common/editor/editor_chrome.h"
#include "common/records/record_schema.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace EditorFields {

using TextRules::two;

namespace {
const QColor kNavy(0x00, 0x00, 0x80);

// The whole text of an edit too narrow for it: under the pointer, and as Tab
// or the Return chain brings the focus in. Left, the edit shows the text's
// start again.
class WholeTextTip : public QObject {
public:
    explicit WholeTextTip(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool hover = event->type() == QEvent::ToolTip;
        bool keyboard = false;
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            if (event->type() == QEvent::FocusOut) {
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    edit_->setCursorPosition(0);
                return false;
            }
        }
        if (hover)
            showTip();
        else if (keyboard)
            // After the key that moved the focus is released: a tip hides
            // at any key.
            QTimer::singleShot(400, this, [this] {
                if (edit_->hasFocus())
                    showTip();
            });
        return hover;  // the tip is ours
    }

private:
    void showTip()
    {
        const QString text = edit_->text();
        const int room = edit_->contentsRect().width() - 8;  // the frame's and the text's margins
        if (QFontMetrics(edit_->font()).horizontalAdvance(text) <= room)
            QToolTip::hideText();
        else
            QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), text, edit_);
    }

    QLineEdit* edit_;
};

// The widget (the edit, or the box round it) with a small one at its right,
// which Tab reaches right after the edit.
QWidget* withBeside(QWidget* parent, QWidget* main, QWidget* edit, QWidget* beside)
{
    KeyHandler::followInTabOrder(edit, beside);
    auto* holder = new QWidget(parent);
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(main, 1);
    h->addWidget(beside);
    return holder;
}
}

QWidget* orangeBar(QWidget* parent, const QString& barName, const QString& captionName, const QString& text,
                   QWidget* buddy, int points, const QColor& colour)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(barName);
    Look::solid(bar, QColor(0xF0, 0x8A, 0x1C));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    QLabel* l = Look::label(bar, captionName, text);
    l->setFont(Look::verdana(points, true));
    Look::setTextColour(l, colour.isValid() ? colour : kNavy);
    l->setAlignment(Qt::AlignCenter);
    if (buddy)
        Look::setCaption(buddy, l);
    layout->addWidget(l);
    return bar;
}

QLineEdit* captioned(QWidget* parent, QGridLayout* grid, int row, int column, const RecordSchema& schema,
                     const char* field, const QString& captionName, const QString& caption, bool highlight,
                     QWidget* besideEdit)
{
    const QString name = QString::fromLatin1(field);
    QLineEdit* e = EditorChrome::edit(parent, QStringLiteral("txt") + name, schema.capacityOf(field));
    grid->addWidget(EditorChrome::caption(parent, captionName, caption, e), row, column);
    QWidget* box = highlight ? FocusHighlight::wrap(e, QStringLiteral("eff") + name) : e;
    if (besideEdit)
        box = withBeside(parent, box, e, besideEdit);
    grid->addWidget(box, row + 1, column);
    return e;
}

QLineEdit* dateField(QWidget* parent, QGridLayout* grid, int row, int column, const RecordSchema& schema,
                     const char* field, const QString& captionName, const QString& caption, const QString& buttonName,
                     StatusHints& hints, const std::function<void()>& openPicker)
{
    QToolButton* button = importButton(parent, buttonName, QStringLiteral("Importa una data dal calendario."), hints,
                                       QStringLiteral("Importa ") + Look::spokenCaption(caption).toLower());
    QLineEdit* e = captioned(parent, grid, row, column, schema, field, captionName, caption, true, button);
    e->setAlignment(Qt::AlignCenter);
    KeyHandler::pickerField(e, openPicker);
    hints.hint(e, QStringLiteral("Premi un tasto qualsiasi per importare una data dal calendario."));
    QObject::connect(button, &QToolButton::clicked, e, openPicker);
    return e;
}

QLineEdit* tableName(QWidget* parent, QGridLayout* grid, const RecordSchema& schema, StatusHints& hints,
                     const std::function<void()>& openPicker)
{
    QToolButton* button =
        importButton(parent, QStringLiteral("impNome"),
                     QStringLiteral("Importa un turno predefinito dall'archivio degli orari."), hints);
    QObject::connect(button, &QToolButton::clicked, parent, openPicker);
    return captioned(parent, grid, 0, 0, schema, "Nome", QStringLiteral("lblCampo001"),
                     QStringLiteral("Nome tabella turni:"), true, button);
}

QLabel* registerLabel(QWidget* form) { return Look::hiddenLabel(form, QStringLiteral("lblFile")); }

Field::Field(const char* name, const QString& captionLabel, const QString& captionText)
    : field(name), captionName(captionLabel), caption(captionText)
{
}

Field& Field::share(int n)
{
    stretch = n;
    return *this;
}

Field& Field::centred()
{
    alignment = Qt::AlignHCenter;
    return *this;
}

Field& Field::rightAligned()
{
    alignment = Qt::AlignRight;
    return *this;
}

Field& Field::limit(int characters)
{
    maxLength = characters;
    return *this;
}

Field& Field::offering(const QStringList& list)
{
    items = list;
    return *this;
}

Field& Field::captionIn(const QColor& colour)
{
    captionColour = colour;
    return *this;
}

Field& Field::withButton(QWidget* button)
{
    beside = button;
    return *this;
}

Field& Field::onLeave(std::function<void()> action)
{
    leave = std::move(action);
    return *this;
}

Field& Field::shownWhole()
{
    showsWhole = true;
    return *this;
}

QList<QWidget*> fieldRow(QWidget* parent, QBoxLayout* rows, const RecordSchema& schema, const QList<Field>& fields,
                         const QColor& captionColour)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    QList<QWidget*> edits;
    for (const Field& f : fields) {
        const QString name = QString::fromLatin1(f.field);
        const int maxLength = f.maxLength > 0 ? f.maxLength : schema.capacityOf(f.field);
        QWidget* e;
        if (f.items.isEmpty()) {
            e = EditorChrome::edit(parent, QStringLiteral("txt") + name, maxLength, f.alignment);
        } else {
            QComboBox* c = EditorChrome::combo(parent, QStringLiteral("txt") + name, maxLength, f.items);
            c->lineEdit()->setAlignment(f.alignment);
            e = c;
        }
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(EditorChrome::caption(parent, f.captionName, f.caption, e,
                                                f.captionColour.isValid() ? f.captionColour : captionColour));
        if (auto* c = qobject_cast<QComboBox*>(e))
            c->lineEdit()->setAccessibleName(c->accessibleName());
        QWidget* box = FocusHighlight::wrap(e, QStringLiteral("eff") + name, f.leave);
        column->addWidget(f.beside ? withBeside(parent, box, e, f.beside) : box);
        if (f.showsWhole)
            showWhole(e, schema.capacityOf(f.field));
        row->addLayout(column, f.stretch);
        edits << e;
    }
    rows->addLayout(row);
    return edits;
}

void attachmentLabels(QWidget* form)
{
    for (const QString& prefix : {QStringLiteral("lblFile"), QStringLiteral("lblDesc")})
        for (int i = 1; i <= 3; ++i)
            Look::hiddenLabel(form, prefix + two(i), prefix.mid(3) + two(i));
}

bool require(QLineEdit* field, const QString& warning)
{
    if (!TextRules::isBlank(field->text()))
        return true;
    Messages::warning(field->window(), warning);
    field->setFocus();
    return false;
}

bool requireName(QLineEdit* txtNome)
{
    return require(txtNome, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome "
                                           "identificativo della tabella dei turni."));
}

void showWhole(QWidget* field, int characters)
{
    const int text = QFontMetrics(field->font()).horizontalAdvance(QString(characters, QLatin1Char('D')));
    field->setMinimumWidth(text + (qobject_cast<QComboBox*>(field) ? 34 : 14));
}

QLineEdit* instructions(QWidget* section, const RecordSchema& schema, const QPixmap& picture)
{
    auto* grid = new QGridLayout(section);
    QLineEdit* e = captioned(section, grid, 0, 0, schema, "Disposizioni", QStringLiteral("lblCampo004"),
                             QStringLiteral("Disposizioni organizzative:"), true);
    grid->addWidget(Look::picture(section, QStringLiteral("icoTurni"), picture), 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    return e;
}

QToolButton* importButton(QWidget* parent, const QString& name, const QString& hint, StatusHints& hints,
                          const QString& spoken)
{
    QToolButton* b =
        Look::imageButton(parent, name, Look::standard(QStyle::SP_ArrowDown), spoken.isEmpty() ? hint : spoken, 18);
    b->setToolTip(hint);
    hints.hint(b, hint);  // the hint describes a button with a name of its own
    return b;
}

void wholeTextTip(QLineEdit* edit) { new WholeTextTip(edit); }

SlotColumn::SlotColumn(const QString& fieldName, const QString& barName, const QString& captionName,
                       const QString& headingText)
    : field(fieldName), bar(barName), caption(captionName), heading(headingText)
{
}

SlotColumn& SlotColumn::spokenAs(const QString& cellName)
{
    spoken = cellName;
    return *this;
}

SlotColumn& SlotColumn::asTimes()
{
    fixedWidth = kTimeWidth;
    centred = true;
    return *this;
}

SlotColumn& SlotColumn::wideFor(int characters)
{
    minChars = characters;
    return *this;
}

SlotColumn& SlotColumn::headingIn(int points)
{
    headingPoints = points;
    return *this;
}

SlotColumn& SlotColumn::coloured(const QColor& headingAndText)
{
    colour = headingAndText;
    return *this;
}

SlotColumn& SlotColumn::withImports(const QString& buttonName, const QString& hint, const QString& spokenName)
{
    importButton = buttonName;
    importHint = hint;
    importSpoken = spokenName;
    return *this;
}

namespace {
// The columns' headings and edits, placed in the grid from its column 0.
struct Columns {
    QList<QList<QWidget*>> edits;  // by column, slot 1 to 12
    QList<QWidget*> bars;
};

// The edit of a column for slot k.
QLineEdit* slotEdit(QWidget* parent, const RecordSchema& schema, const SlotColumn& column, int k)
{
    const QString field = column.field + two(k);
    QLineEdit* e =
        EditorChrome::edit(parent, QStringLiteral("txt") + field, schema.capacityOf(field.toLatin1().constData()),
                           column.centred ? Qt::AlignCenter : Qt::AlignLeft);
    e->setAccessibleName(QStringLiteral("Fascia %1, ").arg(k) + column.spoken);
    if (column.fixedWidth > 0)
        e->setFixedWidth(column.fixedWidth);
    if (column.minChars > 0) {
        // As wide as that many digits (all of one width) with the margins
        // and the frame: a field that shows a text of that length whole.
        const QFontMetrics fm(e->font());
        e->setMinimumWidth(fm.horizontalAdvance(QString(column.minChars, QLatin1Char('0'))) + 16);
    }
    if (column.colour.isValid()) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, column.colour);
        e->setPalette(p);
    }
    if (column.fixedWidth == 0)
        wholeTextTip(e);
    return e;
}

// The edit of slot k, with its import button at its right in a column that
// imports.
QWidget* withImport(QWidget* parent, QLineEdit* e, const SlotColumn& column, int k, StatusHints& hints)
{
    if (column.importButton.isEmpty())
        return e;
    const QString spoken = QStringLiteral("%1, fascia %2").arg(column.importSpoken).arg(k);
    return withBeside(parent, e, e,
                      importButton(parent, column.importButton + two(k), column.importHint, hints, spoken));
}

Columns addColumns(QWidget* parent, QGridLayout* grid, const RecordSchema& schema, const QList<SlotColumn>& columns,
                   StatusHints& hints)
{
    Columns added;
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(kColumnSpacing);
    for (int c = 0; c < columns.size(); ++c) {
        const SlotColumn& column = columns.at(c);
        QList<QWidget*> edits;
        for (int k = 1; k <= 12; ++k) {
            QLineEdit* e = slotEdit(parent, schema, column, k);
            grid->addWidget(withImport(parent, e, column, k, hints), k, c);
            edits << e;
        }
        // The heading names its column, not one cell: each cell has its own name.
        QWidget* bar =
            orangeBar(parent, column.bar, column.caption, column.heading, nullptr, column.headingPoints, column.colour);
        grid->addWidget(bar, 0, c);
        grid->setColumnStretch(c, column.fixedWidth > 0 ? 0 : 1);
        added.edits << edits;
        added.bars << bar;
    }
    return added;
}

// The headings of the fixed and of the scrolling part, of one height, so
// that the two parts' rows line up (their edits share one font).
void lineUpHeadings(const QList<QWidget*>& bars)
{
    int headingHeight = 0;
    for (QWidget* bar : bars)
        headingHeight = std::max(headingHeight, bar->sizeHint().height());
    for (QWidget* bar : bars)
        bar->setFixedHeight(headingHeight);
}

// The scrolling part's area: sideways only, as high as the grid and its
// scroll bar, following the focus.
QScrollArea* scrollArea(QWidget* holder, QWidget* moving)
{
    auto* area = new QScrollArea(holder);
    area->setObjectName(QStringLiteral("scrGriglia"));
    area->setAccessibleName(QStringLiteral("Griglia dei turni"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFocusPolicy(Qt::NoFocus);
    // The section's gradient shows through.
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(moving);
    moving->setAutoFillBackground(false);  // after setWidget, which turns it on
    area->setFixedHeight(moving->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
    Look::followFocus(area, 8, 0);
    return area;
}

// Slot by slot, left to right.
QList<QWidget*> keyboardOrder(const QList<QList<QWidget*>>& byColumn)
{
    QList<QWidget*> order;
    for (int k = 0; k < 12; ++k)
        for (const QList<QWidget*>& edits : byColumn)
            order << edits.at(k);
    return order;
}
}

QList<QWidget*> slotGrid(QWidget* parent, QGridLayout* grid, const RecordSchema& schema,
                         const QList<SlotColumn>& columns, StatusHints& hints)
{
    return keyboardOrder(addColumns(parent, grid, schema, columns, hints).edits);
}

QWidget* scrollingSlotGrid(QWidget* parent, const RecordSchema& schema, const QList<SlotColumn>& columns, int frozen,
                           StatusHints& hints, QList<QWidget*>& order)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("panGriglia"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);

    auto* left = new QWidget(holder);
    auto* leftGrid = new QGridLayout(left);
    leftGrid->setContentsMargins(0, 0, 0, 0);
    Columns fixed = addColumns(left, leftGrid, schema, columns.mid(0, frozen), hints);

    auto* moving = new QWidget;
    auto* movingGrid = new QGridLayout(moving);
    movingGrid->setContentsMargins(0, 0, 0, 0);
    const Columns scrolled = addColumns(moving, movingGrid, schema, columns.mid(frozen), hints);
    // Without a scroll bar the area is taller than its rows: the room left
    // goes below them, so that they stay on the rows of the fixed part.
    movingGrid->setRowStretch(movingGrid->rowCount(), 1);

    lineUpHeadings(fixed.bars + scrolled.bars);
    QScrollArea* area = scrollArea(holder, moving);

    // What shows between the cells is the section's background.
    for (QWidget* background : {holder, left, area->viewport(), moving})
        hints.clearOver(background);
    row->addWidget(left, 0, Qt::AlignTop);
    row->addWidget(area, 1);
    order = keyboardOrder(fixed.edits + scrolled.edits);
    return holder;
}

Notes notes(QWidget* parent, const RecordSchema& schema, const QString& barName, const QString& captionName)
{
    QLineEdit* e = EditorChrome::edit(parent, QStringLiteral("txtAnnotazioni"), schema.capacityOf("Annotazioni"));
    return {orangeBar(parent, barName, captionName, QStringLiteral("Annotazioni:"), e), e};
}
}
