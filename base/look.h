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

// On the screen of its owner, if it has one.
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
// The colour of a label's text.
void setTextColour(QWidget* label, const QColor& colour);
// A text link: dark blue, orange while pressed.
QColor linkColour();
QColor pressedLinkColour();
}
