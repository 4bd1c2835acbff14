// CheckCF: false for any length but 16 and for a character without a value
// among the first 15; otherwise exactly one last letter makes a code valid,
// whatever the case of its letters.
#include "base/textrules.h"
#include "fuzz/fuzz_input.h"
#include "personnel/identifier_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzInput;
    const QString text = FuzzInput::text(data, size, reading(data, size, 2));
    const bool valid = CheckCF(text);
    if (text.size() != 16) {
        FUZZ_EXPECT(!valid);
        return 0;
    }
    const QString upper = TextRules::upperAZ(text);
    FUZZ_EXPECT(CheckCF(upper) == valid);
    bool inTables = true;
    for (int i = 0; i < 15; ++i)
        inTables = inTables && upper.at(i).unicode() >= '0' && upper.at(i).unicode() <= 'Z';
    int letters = 0;
    QString code = text;
    for (char last = 'A'; last <= 'Z'; ++last) {
        code[15] = QLatin1Char(last);
        letters += CheckCF(code);
    }
    FUZZ_EXPECT(letters == (inTables ? 1 : 0));
    if (valid)
        FUZZ_EXPECT(upper.at(15).unicode() >= 'A' && upper.at(15).unicode() <= 'Z');
    return 0;
}
