#include "common/editor/month_calendar.h"

#include <QAbstractItemModel>

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent) {}

QDate MonthCalendar::dateAt(const QModelIndex& cell) const
{
    const QAbstractItemModel* days = cell.model();
    const int firstRow = horizontalHeaderFormat() == NoHorizontalHeader ? 0 : 1;
    const int firstColumn = verticalHeaderFormat() == NoVerticalHeader ? 0 : 1;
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
                return QDate(yearShown(), monthShown(), 1)
                    .addDays(place(cell.row(), cell.column()) - place(row, column));
    return {};
}

QString MonthCalendar::spokenDate(const QDate& date) const { return locale().toString(date, QLocale::LongFormat); }

bool MonthCalendar::focusNextPrevChild(bool next)
{
    // Qt hides the year edit as it closes; with the focus in it, Qt then asks
    // for the next control in the Tab order.
    QWidget* yearEdit = findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit"));
    QWidget* days = findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    if (yearEdit && days && yearEdit->isHidden() && yearEdit->hasFocus()) {
        days->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QCalendarWidget::focusNextPrevChild(next);
}
