#pragma once
#include <QCalendarWidget>

// The date picker's month calendar: Qt's, with the focus kept on the days
// when the year edit closes with the focus in it (Return, Escape, a click
// elsewhere), where Qt would pass it on to "Mese successivo" and a second
// Return would turn the month.
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    using QCalendarWidget::QCalendarWidget;

protected:
    bool focusNextPrevChild(bool next) override;
};
