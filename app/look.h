#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// Shared look of the windows: backgrounds, image buttons, our own pictures.
namespace Look {
// A fixed border with a title but no title-bar buttons: such windows close
// only through their own buttons.
inline constexpr Qt::WindowFlags kWithoutCloseButton =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

void centreOnScreen(QWidget* window);
void verticalGradient(QWidget* widget, const QColor& top, const QColor& bottom);
void solid(QWidget* widget, const QColor& colour);
// A clickable image with the hand cursor; its accessible name is its hint.
QToolButton* imageButton(QWidget* parent, const QString& name, const QIcon& icon,
                         const QString& accessibleName, int iconSize = 40);
QIcon standard(int standardPixmap);  // QStyle::StandardPixmap
QLabel* picture(QWidget* parent, const QString& name, const QPixmap& pixmap);
QLabel* label(QWidget* parent, const QString& name, const QString& text);
QFont verdana(int points, bool bold = false);
}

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
QPixmap pointingHand(int size);  // the index finger to the right
QPixmap title(const QString& text, int height);  // the program's name as a painted title
}
