#pragma once
#include <QString>

// The two text rules of the program: trimming drops every character of code
// 32 or lower at both ends; upper-casing touches only the letters a to z.
namespace TextRules {
QString trim(const QString& s);
QString upperAZ(const QString& s);
bool isBlank(const QString& s);
// True when every character is a digit 0 to 9, and for an empty text.
bool IsStrANumber(const QString& s);
// A number in two digits, "01" to "99": how slots and numbered controls are named.
QString two(int n);
}
