#pragma once
#include <QString>

// "unins000.dll" in the program folder: an INI file whose section "Accesso",
// key "Valore", holds the scrambled password.
namespace PasswordStore {
QString fileName();  // full path
// The stored password, unscrambled; empty when the file or the key is missing.
// Throws TCrypt::ConversionError on a value that is not hexadecimal text, and
// on a store that cannot be read: a link, anything but a plain file, a file
// larger than a store can be (64 KiB).
QString read();
// Scrambles the password (already trimmed and upper-cased) and replaces the
// store through a draft beside it; false when the store could not be written,
// in which case the old one is left byte for byte. lackedRoom, when given,
// tells whether that was for want of room on the disk for the earlier store
// (WholeFileWriter::lackedRoom).
bool write(const QString& password, bool* lackedRoom = nullptr);
// Writes a store to the given path (used by the installation set-up).
bool writeTo(const QString& path, const QString& password, bool* lackedRoom = nullptr);
}
