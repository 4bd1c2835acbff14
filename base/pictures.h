#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

// Simple drawings of our own.
namespace Pictures {
QPixmap logo(int size);
QPixmap padlock(int size);
QPixmap key(int size);
QPixmap people(int size);
QPixmap clock(int size);
QPixmap calendar(int size);
QPixmap paperclip(int size);
QPixmap spreadsheet(int size);
QPixmap pointingHand(int size);                  // the index finger to the right
QPixmap title(const QString& text, int height);  // the program's name as a painted title
QPixmap pdf(int size);                           // a sheet with a red "PDF" band
QPixmap magnifier(int size, const QColor& rim);
QPixmap printer(int size);
QPixmap envelope(int size);
QPixmap document(int size);  // an identity document
}
