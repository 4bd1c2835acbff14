#pragma once
#include <QString>

class ClickableLabel;
class QPixmap;
class QWidget;

// The link of the help and credits windows: an icon and an underlined text
// in 14-point Tahoma, dark blue, that act as one control; the icon is part
// of the text, which takes the focus and the clicks of both. The window
// colours the text while the mouse button is down (Look::pressedLinkColour).
struct TextLink {
    ClickableLabel* icon;
    ClickableLabel* text;
};

TextLink makeTextLink(QWidget* parent, const QString& iconName, const QPixmap& icon, const QString& textName,
                      const QString& text, const QString& accessibleName);
