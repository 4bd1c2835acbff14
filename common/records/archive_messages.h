#pragma once
#include <QString>

// Texts that every archive window shows the same way.
namespace ArchiveMessages {
// A failed archive operation: an error dialog in the editors, a plain box
// in the finders.
QString accessError();
QString emptyArchive();
QString saved();     // a rewrite
QString inserted();  // an append
QString duplicateNotSaved();
QString duplicated();
}
