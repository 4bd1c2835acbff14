#pragma once
#include <QDate>
#include <QString>

// The date rule of the two contract dates: the text is read as the regional
// short date "dd/mm/yyyy" reads it, day, month and (optionally) year.
namespace ContractDate {
// The day that the text names, or an invalid date. A missing year is the
// current one; a year of one or two digits falls in the hundred years from
// 50 before the current year to 49 after it.
QDate toDate(const QString& text);
}

// True when the text names a day that exists.
bool IsDate(const QString& text);
