#pragma once
#include <QDate>
#include <QString>

// The two regional settings that are the program's own: the short date
// "dd/mm/yyyy" and the decimal comma. Every date and amount conversion goes
// through here.
namespace Regional {
void apply();               // once at start-up
QString shortDateFormat();  // Qt notation of dd/mm/yyyy
QChar decimalSeparator();
QString dateToText(const QDate& date);
QString timeToText(const QTime& time);
}
