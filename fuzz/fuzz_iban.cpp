// CalculateDigits against the remainder of the whole number computed with big
// integers, for digit strings and for texts of digits and capitals; CheckIBAN
// and ChangeAlpha never fail.
#include "fuzz/fuzz_input.h"
#include "personnel/identifier_checks.h"

#include <cstdio>
#include <cstdlib>
#include <gmp.h>
#include <string>

namespace {
// The numeric form as a person would write it out: rotated, each capital its
// two-digit number.
std::string numericForm(const QString& text)
{
    const QString rotated = text.mid(4) + text.left(4);
    std::string digits;
    for (QChar c : rotated) {
        const ushort u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            digits += std::to_string(u - 'A' + 10);
        else
            digits += static_cast<char>(u);
    }
    return digits;
}

unsigned long bigRemainder(const std::string& digits)
{
    if (digits.empty())
        return 0;
    mpz_t n;
    mpz_init_set_str(n, digits.c_str(), 10);
    const unsigned long r = mpz_fdiv_ui(n, 97);
    mpz_clear(n);
    return r;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzInput;
    const Reading how = reading(data, size, 4);
    const QString text = FuzzInput::text(data, size, how);
    const int remainder = CalculateDigits(text);
    FUZZ_EXPECT(remainder >= 0 && remainder < 97);
    if (how == Reading::Digits || (how == Reading::DigitsAndCapitals && !text.contains(QLatin1String("IBAN"))))
        FUZZ_EXPECT(static_cast<unsigned long>(remainder) == bigRemainder(numericForm(text)));

    QString compact = text;
    compact.remove(QLatin1Char(' '));
    FUZZ_EXPECT(CheckIBAN(text) == (CalculateDigits(compact) == 1));

    int capitals = 0;
    for (QChar c : text)
        capitals += c.unicode() >= 'A' && c.unicode() <= 'Z';
    FUZZ_EXPECT(ChangeAlpha(text).size() == text.size() + capitals);
    return 0;
}
