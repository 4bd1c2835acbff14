#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// "unins000.dll" in the program folder: an INI file whose section "Accesso",
// key "Valore", holds the scrambled password.
namespace PasswordStore {
QString fileName();  // full path
// The stored password, unscrambled; empty when the file or the key is missing.
// Throws TCrypt::ConversionError on a value that is not hexadecimal text, and
// on a store that cannot be read: a link, anything but a plain file, a file
// larger than a store can be (64 KiB). bytes, when given: the store's bytes
// that the password was read from (empty where there is no store).
QString read(QByteArray* bytes = nullptr);
// Scrambles the password (already trimmed and upper-cased) and replaces the
// store through a draft beside it; false when the store could not be written,
// in which case the old one is left byte for byte. lackedRoom, when given,
// tells whether that was for want of room on the disk for the earlier store
// (WholeFileWriter::lackedRoom).
bool write(const QString& password, bool* lackedRoom = nullptr);
// Writes a store to the given path (used by the installation set-up).
bool writeTo(const QString& path, const QString& password, bool* lackedRoom = nullptr);
// The password change: as write(), over the store that read() found as
// `read`, and only if it still holds those bytes when it is replaced; false
// where another change has replaced it meanwhile.
bool change(const QByteArray& read, const QString& password, bool* lackedRoom = nullptr);

// Test seam: called by change() once its new store is made, before the
// earlier one is held for the replacement.
void setBeforeChangeCommitsForTests(std::function<void()> hook);
}
