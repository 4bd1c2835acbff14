#pragma once
#include <QString>

// The PDF manual "Guida.pdf" of the program folder, made from the help texts:
// a title page with the contents, then one section for each help text, on A4.
namespace Manual {
QString fileName();  // "Guida.pdf"
// Writes the manual; false when the file cannot be written. Needs a
// QGuiApplication.
bool write(const QString& path);
}
