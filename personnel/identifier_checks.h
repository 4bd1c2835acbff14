#pragma once
#include <QString>

#include <array>

// The checks of the identifiers on a worker's card: Italian VAT number and tax
// code, credit-card number, IBAN. Plain routines with no widgets, shared by the
// check dialogs and the fuzz targets; no input makes any of them fail.

// VAT number: true for exactly 11 digits whose last is the check digit of the
// first ten.
bool CheckPIVA(const QString& text);

struct VatOffice {
    const char* code;  // three digits
    const char* name;  // UTF-8
};
extern const std::array<VatOffice, 104> VatOfficeTable;

// The office that issued a VAT number, by its office code (characters 8 to
// 10); empty for a code that is not in the table.
QString VatOfficeName(const QString& code);

// Tax code: true for 16 characters whose last is the check letter of the first
// 15, letters compared without regard to case. Any other length, or a
// character outside "0" to "Z" among the first 15, gives false.
bool CheckCF(const QString& text);

// Card number: the digits among the first 20 characters pass the Luhn test ->
// the value of the first of them minus 2; they fail it, or there is none -> 0.
int Vc(const QString& text);

// The card type of a number with Vc r, told from r and the first two
// characters of the trimmed number; empty when none applies.
QString CardType(int r, const QString& trimmedNumber);

// IBAN: blanks removed, the mod-97 remainder of its numeric form is 1.
bool CheckIBAN(const QString& text);
// The mod-97 remainder of an IBAN's numeric form (upper-cased, the first
// "IBAN" dropped, the first four characters moved to the end, letters turned
// into numbers), worked out in pieces of at most 9 digits; 0 when the text is
// empty or a character other than a digit remains.
int CalculateDigits(const QString& text);
// Each letter "A" to "Z" becomes its number, "10" to "35"; all else stays.
QString ChangeAlpha(const QString& text);
