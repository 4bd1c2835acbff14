#include "personnel/money_rule.h"

#include "base/regional.h"
#include "base/textrules.h"

#include <cmath>

double Rounder(double x, int d)
{
    long double f = 1;
    for (int i = 0; i < d; ++i)
        f *= 10;
    return static_cast<double>(std::trunc(static_cast<long double>(x) * f + 0.5L) / f);
}

namespace {
// An amount as the regional settings read it: an optional sign, digits with
// one decimal comma, blanks around. No thousands separators, no exponent.
bool toNumber(const QString& text, double& value)
{
    const QString t = text.trimmed();
    QString c;
    int digits = 0;
    bool comma = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch.isDigit() && ch.unicode() < 128) {
            ++digits;
            c += ch;
        } else if (ch == Regional::decimalSeparator() && !comma) {
            comma = true;
            c += QLatin1Char('.');
        } else if ((ch == QLatin1Char('-') || ch == QLatin1Char('+')) && i == 0) {
            c += ch;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    bool ok = false;
    value = c.toDouble(&ok);
    return ok && std::isfinite(value);
}

// The number of a general form with an exponent ("-9.87654321098765e+17"),
// written out in full ("-987654321098765000").
QString withoutExponent(const QString& general)
{
    const qsizetype e = general.indexOf(QLatin1Char('e'));
    if (e < 0)
        return general;
    QString mantissa = general.left(e);
    const int exponent = general.mid(e + 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    qsizetype whole = (point < 0 ? mantissa.size() : point) + exponent;  // digits before the point
    if (whole <= 0) {
        digits.prepend(QString(-whole, QLatin1Char('0')));
        whole = 0;
    } else if (whole > digits.size()) {
        digits.append(QString(whole - digits.size(), QLatin1Char('0')));
    }
    QString written = whole == 0 ? QStringLiteral("0") : digits.left(whole);
    if (whole < digits.size())
        written += QLatin1Char('.') + digits.mid(whole);
    return negative ? QLatin1Char('-') + written : written;
}
}

namespace MoneyRule {

QString apply(const QString& text)
{
    QString zero = QStringLiteral("0") + Regional::decimalSeparator() + QStringLiteral("00");
    double x = 0;
    if (TextRules::isBlank(text) || !toNumber(text, x))
        return zero;
    // The shortest general form, at most 15 significant digits, written out
    // in full: an amount never shows an exponent.
    QString s = withoutExponent(QString::number(Rounder(x, 4), 'g', 15));
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), Regional::decimalSeparator());
    const qsizetype comma = s.indexOf(Regional::decimalSeparator());
    if (comma < 0)
        s += Regional::decimalSeparator() + QStringLiteral("00");
    else if (comma == s.size() - 2)
        s += QLatin1Char('0');
    return s;
}
}
