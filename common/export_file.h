#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The file of the three exports: one line of HTML with the header that
// spreadsheet programs read as a named worksheet, a bold header row and one
// row per grid row. Windows-1252 throughout, as the header declares.
namespace ExportFile {

struct Column {
    QString header;
    int width;  // of the header cell, in the file
};

// A text as the file carries it: trimmed by the caller where needed, "&",
// "<", ">" and '"' escaped so that the spreadsheet shows the text itself,
// each blank that follows a blank as "&#32;" so that the spreadsheet keeps
// the run, and every character that Windows-1252 lacks as a numeric reference.
QByteArray text(const QString& s);

// The whole file. Each row holds one cell per column; cells are trimmed.
QByteArray build(const QString& worksheet, const QList<Column>& columns, const QList<QStringList>& rows);

}
