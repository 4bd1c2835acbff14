#pragma once
#include <QString>

#include <stdexcept>

// The scrambler of the password store. Texts of at most 255 characters in
// U+0000..U+00FF, one byte per character; anything longer wraps its length
// modulo 256, which is why callers refuse such passwords first.
class TCrypt {
public:
    struct ConversionError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static QString Encripta(const QString& s);
    // Throws ConversionError when a pair of digits is not hexadecimal.
    static QString Desencripta(const QString& s);

    // True when Encripta keeps every character of the text.
    static bool fitsScrambler(const QString& s);
};
