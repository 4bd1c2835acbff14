#pragma once
#include "common/help/help_texts.h"

#include <QList>
#include <QString>

// The PDF manual "Guida.pdf" of the program folder, made from the help texts:
// a title page with the contents, then one section for each help text, on A4.
namespace Manual {
QString fileName();  // "Guida.pdf"
// Every help text of the program, in the manual's order: the menus' and
// editors', then the exports'.
QList<HelpTexts::Topic> topics();
// Writes the manual; false when the file cannot be written. Needs a
// QGuiApplication.
bool write(const QString& path);
}
