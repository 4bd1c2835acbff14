#pragma once
#include <QCalendarWidget>
#include <QDate>

class QModelIndex;

// The date picker's month calendar: Qt's, with two things of its own for
// the keyboard and for screen readers. When the year edit closes with the
// focus in it (Return, Escape, a click elsewhere), the focus goes back to the
// days, where Qt would pass it on to "Mese successivo" and a second Return
// would turn the month. And it says how each day is told to a screen reader,
// with its month and year ("venerdì 13 dicembre 2030"), not the day's number
// alone (DaysAccessible, installed by whoever makes the calendar).
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent);

    // The day that a cell of the days' table shows; invalid for a cell of
    // the day names or the week numbers.
    QDate dateAt(const QModelIndex& cell) const;
    // How a screen reader names that day.
    QString spokenDate(const QDate& date) const;

protected:
    bool focusNextPrevChild(bool next) override;
};
