#include "personnel/contract_date.h"

#include "base/program.h"

namespace {
const QChar kSeparator = QLatin1Char('/');  // the regional date separator

struct Number {
    int value = 0;
    int digits = 0;
};

int windowedYear(int twoDigits, int currentYear)
{
    int year = currentYear - currentYear % 100 + twoDigits;
    if (year < currentYear - 50)
        year += 100;
    else if (year > currentYear + 49)
        year -= 100;
    return year;
}
}

namespace ContractDate {

QDate toDate(const QString& text)
{
    Number numbers[3];
    int count = 0;
    int i = 0;
    const qsizetype n = text.size();
    for (;;) {
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        Number number;
        while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
            // Five digits are too many for any part of a date; stop before overflow.
            if (++number.digits > 5)
                return QDate();
            number.value = number.value * 10 + (text.at(i).unicode() - '0');
            ++i;
        }
        if (number.digits == 0 || count == 3)
            return QDate();
        numbers[count++] = number;
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        if (i == n)
            break;
        if (text.at(i) != kSeparator)
            return QDate();
        ++i;
    }
    if (count < 2)
        return QDate();

    const int currentYear = Program::today().year();
    int year = currentYear;
    if (count == 3) {
        year = numbers[2].digits <= 2 ? windowedYear(numbers[2].value, currentYear) : numbers[2].value;
        if (year < 1 || year > 9999)
            return QDate();
    }
    return QDate(year, numbers[1].value, numbers[0].value);  // invalid when no such day
}
}

bool IsDate(const QString& text) { return ContractDate::toDate(text).isValid(); }
