#include "common/editor/month_calendar.h"

#include "base/calendar_year.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

MonthCalendar::MonthCalendar(QWidget* parent)
    : QCalendarWidget(parent), yearEdit_(findChild<QSpinBox*>()), yearTyped_(false)
{
    // The arrows, the pages and a date typed on the days stay within the
    // years of four digits, which a date of the program can hold.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    if (!yearEdit_)
        return;
    yearEdit_->installEventFilter(this);
    // What the user typed, not the edit's own writing of a year ("0030" shows
    // as "30" once taken).
    if (auto* typing = yearEdit_->findChild<QLineEdit*>())
        connect(typing, &QLineEdit::textEdited, this, [this] { yearTyped_ = true; });
}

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

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event)
{
    // Every way the year edit closes, before Qt reads the year from it: Return
    // or Enter (before the edit puts its last year back in place of a number
    // out of its range), the focus leaving it, and Qt hiding it (a click
    // elsewhere).
    if (watched == yearEdit_) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                keepOnlyAYearOfFourDigits();
            break;
        }
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                keepOnlyAYearOfFourDigits();
            break;
        case QEvent::Hide: keepOnlyAYearOfFourDigits(); break;
        default: break;
        }
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void MonthCalendar::keepOnlyAYearOfFourDigits()
{
    if (!yearTyped_)
        return;
    yearTyped_ = false;
    const std::optional<int> year = CalendarYear::fromText(yearEdit_->text());
    if (year && QDate(*year, 1, 1).isValid())  // no year 0000
        return;
    // The edit shows the year on screen again, so Qt turns to no other page;
    // the message waits until Qt has closed the edit.
    yearEdit_->setValue(yearShown());
    const auto refuse = [this] { CalendarYear::refuse(this); };
    QMetaObject::invokeMethod(this, refuse, Qt::QueuedConnection);
}
