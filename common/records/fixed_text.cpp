#include "common/records/fixed_text.h"

#include "base/textrules.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// The code page as two tables, built once from Qt's own Windows-1252 codec:
// a byte-to-character table and its inverse.
struct CodePage {
    std::array<QChar, 256> toChar;
    QHash<char16_t, char> toByte;
    // toByte for the first 256 characters, the bulk of any text; 0 and
    // not `low` where the code page has no byte for the character.
    std::array<char, 256> lowByte{};
    std::array<bool, 256> low{};

    CodePage()
    {
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString c = decoder.decode(QByteArray(&byte, 1));
            toChar[b] = c.isEmpty() ? QChar(QChar::ReplacementCharacter) : c.at(0);
            toByte.insert(toChar[b].unicode(), byte);
        }
        for (auto i = toByte.cbegin(); i != toByte.cend(); ++i)
            if (i.key() < 256) {
                lowByte[i.key()] = i.value();
                low[i.key()] = true;
            }
    }
};

const CodePage& codePage()
{
    static const CodePage page;
    return page;
}
}

namespace FixedText {

bool keeps(char32_t c)
{
    if (c > 0xFFFF || QChar::category(c) == QChar::Other_Control)
        return false;
    const CodePage& page = codePage();
    return c < 256 ? page.low[c] : page.toByte.contains(char16_t(c));
}

bool keeps(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [](uint c) { return keeps(char32_t(c)); });
}

QByteArray encode(const QString& text)
{
    const CodePage& page = codePage();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // one '?' for the whole character
        if (c.unicode() < 256) {
            bytes.append(page.low[c.unicode()] ? page.lowByte[c.unicode()] : '?');
            continue;
        }
        const auto found = page.toByte.constFind(c.unicode());
        bytes.append(found != page.toByte.cend() ? *found : '?');
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    const CodePage& page = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        text[i] = page.toChar[static_cast<unsigned char>(bytes.at(i))];
    return text;
}

void store(char* field, int capacity, const QString& text)
{
    const QByteArray bytes = encode(TextRules::trim(text)).left(capacity);
    std::memset(field, 0, static_cast<size_t>(capacity) + 1);
    field[0] = static_cast<char>(static_cast<unsigned char>(bytes.size()));
    std::memcpy(field + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString load(const char* field, int capacity)
{
    // In the code page a character of code 32 or lower is exactly a byte of
    // 32 or lower: the bytes are trimmed first and converted once.
    const auto* text = reinterpret_cast<const unsigned char*>(field + 1);
    int begin = 0, end = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    const CodePage& page = codePage();
    QString loaded(end - begin, Qt::Uninitialized);
    QChar* out = loaded.data();
    for (int i = begin; i < end; ++i)
        *out++ = page.toChar[text[i]];
    return loaded;
}
}
