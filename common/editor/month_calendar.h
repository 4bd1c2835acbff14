#pragma once
#include <QCalendarWidget>

class QSpinBox;

// The date picker's month calendar: Qt's, with two things of its own for
// the keyboard and the years it turns to. When the year edit closes with the
// focus in it (Return, Escape, a click elsewhere), the focus goes back to the
// days, where Qt would pass it on to "Mese successivo" and a second Return
// would turn the month. And it turns only to a year that the year menu would
// open (CalendarYear): a year typed otherwise is refused with the year menu's
// message, and the month shown stays. What a screen reader is told of its
// days is DaysAccessible's.
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepOnlyAYearOfFourDigits();

    QSpinBox* yearEdit_;
    bool yearTyped_;  // since the year was last taken or refused
};
