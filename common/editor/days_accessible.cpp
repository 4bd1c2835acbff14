#include "common/editor/days_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>

namespace {
// The calendar whose days the view shows; none for any other view.
const QCalendarWidget* calendarOf(const QAbstractItemView* view)
{
    return view ? qobject_cast<const QCalendarWidget*>(view->parent()) : nullptr;
}

// The day that a cell of the days' table shows; invalid for a cell of the
// day names or the week numbers.
QDate dayAt(const QCalendarWidget& calendar, const QModelIndex& cell)
{
    const QAbstractItemModel* days = cell.model();
    const int firstRow = calendar.horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int firstColumn = calendar.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    if (!days || cell.row() < firstRow || cell.column() < firstColumn)
        return {};
    // Cells run in reading order, one day each; the first that shows a 1 is
    // the first of the month shown (the month before ends its first week
    // with days over 21).
    const int perRow = days->columnCount() - firstColumn;
    const auto place = [&](int row, int column) { return (row - firstRow) * perRow + column - firstColumn; };
    for (int row = firstRow; row < days->rowCount(); ++row)
        for (int column = firstColumn; column < days->columnCount(); ++column)
            if (days->index(row, column).data().toInt() == 1)
                return QDate(calendar.yearShown(), calendar.monthShown(), 1)
                    .addDays(place(cell.row(), cell.column()) - place(row, column));
    return {};
}

// One cell of the days' table: a day, a day's name, or a place of the hidden
// header row or column (row or column -1), which Qt counts among the cells.
class DayCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    DayCell(QAbstractItemView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    bool isValid() const override
    {
        return view_ && view_->model() && row_ < view_->model()->rowCount() && column_ < view_->model()->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    QString text(QAccessible::Text which) const override
    {
        const QModelIndex cell = index();
        if (which != QAccessible::Name || !cell.isValid())
            return QString();
        const QCalendarWidget* calendar = calendarOf(view_);
        const QDate day = calendar ? dayAt(*calendar, cell) : QDate();
        return day.isValid() ? calendar->locale().toString(day, QLocale::LongFormat) : cell.data().toString();
    }

    QRect rect() const override
    {
        const QModelIndex cell = index();
        if (!cell.isValid())
            return QRect();
        // As Qt places its cells: the view's rectangle, on the screen.
        QRect r = view_->visualRect(cell);
        r.translate(view_->viewport()->mapTo(view_.data(), QPoint(0, 0)));
        r.translate(view_->mapToGlobal(QPoint(0, 0)));
        return r;
    }

    QAccessible::Role role() const override
    {
        if (row_ < 0)
            return QAccessible::ColumnHeader;
        return column_ < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QModelIndex cell = index();
        if (!cell.isValid()) {
            s.invisible = true;  // the hidden headers
            s.invalid = !isValid();
            return s;
        }
        s.selected = isSelected();
        s.focused = view_->currentIndex() == cell;
        s.selectable = s.focusable = bool(cell.flags() & Qt::ItemIsSelectable);
        s.disabled = !(cell.flags() & Qt::ItemIsEnabled);
        s.invisible = !QRect(view_->mapToGlobal(QPoint(0, 0)), view_->size()).intersects(rect());
        return s;
    }

    bool isSelected() const override
    {
        const QModelIndex cell = index();
        return cell.isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(cell);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex index() const
    {
        if (row_ < 0 || column_ < 0 || !isValid())
            return QModelIndex();
        return view_->model()->index(row_, column_);
    }

    QPointer<QAbstractItemView> view_;
    int row_;
    int column_;
};

// The days' table. Its cells are numbered as the view numbers them when it
// reports the focus and the selection: cell (row, column) of the model is
// child (row + 1) x (columns + 1) + column + 1, the hidden header row and
// column counted first.
class DaysTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DaysTable(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~DaysTable() override { forgetCells(); }
    DaysTable(const DaysTable&) = delete;
    DaysTable& operator=(const DaysTable&) = delete;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = dynamic_cast<const DayCell*>(child);
        return cell ? childIndex(cell->rowIndex(), cell->columnIndex()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex cell = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return cell.isValid() ? cellAt(cell.row(), cell.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return child(childIndex(row, column)); }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return view()->model() ? view()->model()->columnCount() : 0; }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    int childIndex(int row, int column) const { return (row + 1) * (columnCount() + 1) + column + 1; }
    void forgetCells()
    {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    mutable QHash<int, QAccessible::Id> cells_;  // made as they are asked for, kept for their ids
};

QAccessibleInterface* DaysTable::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto known = cells_.constFind(index);
    if (known != cells_.constEnd())
        return QAccessible::accessibleInterface(known.value());
    const int perRow = columnCount() + 1;
    auto* cell = new DayCell(view(), index / perRow - 1, index % perRow - 1);
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QList<QAccessibleInterface*> DaysTable::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    if (const QItemSelectionModel* selection = view()->selectionModel())
        for (const QModelIndex& cell : selection->selectedIndexes())
            cells << cellAt(cell.row(), cell.column());
    return cells;
}

// Recognised by what it is, the item view of a calendar, also while the
// calendar is being made: with a screen reader listening, Qt asks for the
// view's interface then, while the calendar is still only Qt's class, and
// keeps the answer for the view's life.
QAccessibleInterface* daysTableOf(const QString&, QObject* object)
{
    auto* view = qobject_cast<QAbstractItemView*>(object);
    return calendarOf(view) ? new DaysTable(view) : nullptr;
}
}

namespace DaysAccessible {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&daysTableOf);
        return true;
    }();
    Q_UNUSED(installed)
}
}
