#pragma once
#include <QCalendarWidget>

// The date picker's month calendar: Qt's, with one thing of its own for the
// keyboard. When the year edit closes with the focus in it (Return, Escape, a
// click elsewhere), the focus goes back to the days, where Qt would pass it on
// to "Mese successivo" and a second Return would turn the month. What a
// screen reader is told of its days is DaysAccessible's.
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
};
