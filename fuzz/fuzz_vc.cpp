// Vc against the classic Luhn test over the digits of the first 20
// characters; CardType names a type only for the values 1 to 4.
#include "fuzz/fuzz_input.h"
#include "personnel/identifier_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzInput;
    const QString text = FuzzInput::text(data, size, reading(data, size, 3));
    QString digits;
    for (int i = 0; i < text.size() && i < 20; ++i)
        if (asciiDigit(text.at(i)))
            digits += text.at(i);
    const int expected = !digits.isEmpty() && luhn(digits) ? digits.at(0).unicode() - '0' - 2 : 0;
    const int r = Vc(text);
    FUZZ_EXPECT(r == expected);
    const QString type = CardType(r, text);
    if (!type.isEmpty())
        FUZZ_EXPECT(r >= 1 && r <= 4);
    if (r >= 2 && r <= 4)
        FUZZ_EXPECT(!type.isEmpty());
    return 0;
}
