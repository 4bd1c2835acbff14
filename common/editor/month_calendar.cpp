#include "common/editor/month_calendar.h"

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent) {}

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
