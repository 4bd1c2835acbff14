#pragma once
#include <QByteArray>
#include <QString>

// A fixed-capacity text field of an archive record: one length byte, then
// `capacity` bytes of Windows-1252 text. Bytes after the text mean nothing.
namespace FixedText {
// Trims, converts to Windows-1252 ('?' for what it lacks), cuts at the
// capacity; writes the length byte and the text, zeroing the rest.
void store(char* field, int capacity, const QString& text);
// Converts the stored text back and trims it. A length byte beyond the
// capacity (a file written elsewhere) reads as the capacity.
QString load(const char* field, int capacity);

// Whether a field keeps the character as it is: Windows-1252 has it, and it
// is no control character (a tab, a line break).
bool keeps(char32_t c);
bool keeps(const QString& text);  // every character of it

QByteArray encode(const QString& text);  // Windows-1252
QString decode(const QByteArray& bytes);
}
