#include "app/crypt.h"

#include <QVector>

#include <cstdint>

namespace {
constexpr std::uint16_t kInitialKey = 0x7C5D;
constexpr std::uint16_t kMultiplier = 0xA3E1;
constexpr std::uint16_t kIncrement = 0xD2B5;

// In unsigned 32-bit arithmetic: the bytes and the key would otherwise be
// promoted to int, whose product overflows.
std::uint16_t nextKey(std::uint8_t scrambled, std::uint16_t key)
{
    const std::uint32_t sum = std::uint32_t{scrambled} + key;
    return static_cast<std::uint16_t>(sum * kMultiplier + kIncrement);
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}
}

QString TCrypt::Encripta(const QString& s)
{
    static const char digits[] = "0123456789ABCDEF";
    std::uint16_t key = kInitialKey;
    const qsizetype n = s.size() % 256;
    QString r;
    r.reserve(2 * n);
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint8_t c = static_cast<std::uint8_t>(s.at(i).unicode() & 0xFF);
        const std::uint8_t b = c ^ static_cast<std::uint8_t>(key >> 8);
        r += QLatin1Char(digits[b >> 4]);
        r += QLatin1Char(digits[b & 0xF]);
        key = nextKey(b, key);
    }
    return r;
}

QString TCrypt::Desencripta(const QString& s)
{
    const qsizetype n = (s.size() / 2) % 256;
    QVector<std::uint8_t> bytes(n);
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = hexDigit(s.at(2 * i));
        const int lo = hexDigit(s.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            throw ConversionError("not a hexadecimal pair");
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    std::uint16_t key = kInitialKey;
    QString r;
    r.reserve(n);
    for (std::uint8_t b : bytes) {
        r += QChar(static_cast<ushort>(b ^ static_cast<std::uint8_t>(key >> 8)));
        key = nextKey(b, key);
    }
    return r;
}

bool TCrypt::fitsScrambler(const QString& s)
{
    if (s.size() > 255)
        return false;
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}
