// CheckPIVA against the Luhn test over all eleven digits (the VAT check digit
// is the Luhn check digit of the first ten), and the office lookup.
#include "fuzz/fuzz_input.h"
#include "personnel/identifier_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzInput;
    const QString text = FuzzInput::text(data, size, reading(data, size, 3));
    bool elevenDigits = text.size() == 11;
    for (QChar c : text)
        elevenDigits = elevenDigits && asciiDigit(c);
    FUZZ_EXPECT(CheckPIVA(text) == (elevenDigits && luhn(text)));

    const QString office = VatOfficeName(text.mid(7, 3));
    if (elevenDigits) {
        const int code = text.mid(7, 3).toInt();
        const bool known = (code >= 1 && code <= 102) || code == 120 || code == 121;
        FUZZ_EXPECT(office.isEmpty() != known);
    }
    return 0;
}
