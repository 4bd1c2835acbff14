#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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
// the run, a tab, a carriage return and a line feed as "&#9;", "&#13;" and
// "&#10;" so that the row stays on its line, and every character that
// Windows-1252 lacks as a numeric reference.
QByteArray text(const QString& s);

// The file in the order it is written, so that it can be written as it is
// made: the start (the header and the header row), each data row, the end.
QByteArray start(const QString& worksheet, const QList<Column>& columns);
// One data row of `columns` cells; cell(c, out) appends column c's text as
// the file carries it (appendCell, or bytes that appendPlain took). A cell
// that holds text carries the spreadsheet's text format, so that it is read
// back as written, never as a number or a formula.
void appendRow(QByteArray& out, int columns, const std::function<void(int column, QByteArray& out)>& cell);
// A cell's text as the grid holds it, trimmed here.
void appendCell(QByteArray& out, const QString& text);
// Text in the code page that needs nothing done (printable ASCII with no
// markup character and no run of blanks) goes to the file as it stands:
// appended, true; for any other text false, nothing appended.
bool appendPlain(QByteArray& out, QByteArrayView bytes);
QByteArray end();

// The whole file. Each row holds one cell per column; cells are trimmed.
QByteArray build(const QString& worksheet, const QList<Column>& columns, const QList<QStringList>& rows);

}
