#pragma once
#include <QString>

// Texts that every archive window shows the same way.
namespace ArchiveMessages {
// A failed archive operation; the editors join its two lines with LF CR LF CR,
// the finders show it in a plain box.
QString accessErrorFirst();
QString accessErrorSecond();
QString accessErrorEditor();
QString accessErrorPlain();
QString emptyArchive();
QString saved();     // a rewrite
QString inserted();  // an append
QString duplicateNotSaved();
QString duplicated();
}
