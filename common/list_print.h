#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The printed list of the list windows: the title, the lines in list order,
// the footer with the date of the print.
namespace ListPrint {
void print(const QString& title, const QStringList& lines, QWidget* parent);
}
