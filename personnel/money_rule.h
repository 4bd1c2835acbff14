#pragma once
#include <QString>

// Int(x * 10^d + 0.5) / 10^d, Int cutting toward zero, in extended precision:
// rounds positive amounts half up to d decimals. A negative d counts as 0.
double Rounder(double x, int d);

// The amounts of a worker card: the text a money edit shows once left.
namespace MoneyRule {
// Rounded to four decimals, in the shortest form with a decimal comma and at
// least two decimals, never with an exponent; "0,00" for a blank text or
// one that is no number.
QString apply(const QString& text);
}
