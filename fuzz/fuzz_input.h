#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>

// How a fuzz input becomes the text under check: the first byte chooses the
// reading, the rest is the text.
namespace FuzzInput {
enum class Reading { Latin1, Utf8, Digits, DigitsAndCapitals };

inline Reading reading(const uint8_t* data, size_t size, int readings)
{
    return size == 0 ? Reading::Latin1 : static_cast<Reading>(data[0] % readings);
}

inline QString text(const uint8_t* data, size_t size, Reading how)
{
    if (size == 0)
        return QString();
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const int n = static_cast<int>(size - 1);
    switch (how) {
    case Reading::Latin1: return QString::fromLatin1(bytes, n);
    case Reading::Utf8: return QString::fromUtf8(bytes, n);
    case Reading::Digits: {
        QString s(n, QLatin1Char('0'));
        for (int i = 0; i < n; ++i)
            s[i] = QLatin1Char(static_cast<char>('0' + data[1 + i] % 10));
        return s;
    }
    case Reading::DigitsAndCapitals: {
        static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        QString s(n, QLatin1Char('0'));
        for (int i = 0; i < n; ++i)
            s[i] = QLatin1Char(alphabet[data[1 + i] % 36]);
        return s;
    }
    }
    return QString();
}

// The classic Luhn test over a digit string, check digit included: every
// second digit from the right doubled, the total a multiple of ten.
inline bool luhn(const QString& digits)
{
    int total = 0;
    for (int i = 0; i < digits.size(); ++i) {
        int v = digits.at(digits.size() - 1 - i).unicode() - '0';
        if (i % 2 == 1)
            v = v * 2 > 9 ? v * 2 - 9 : v * 2;
        total += v;
    }
    return total % 10 == 0;
}

inline bool asciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
}

#define FUZZ_EXPECT(condition)                                                             \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            fprintf(stderr, "disagreement: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            abort();                                                                       \
        }                                                                                  \
    } while (0)
