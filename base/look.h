#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

// Shared look of the windows: backgrounds, image buttons, our own pictures.
namespace Look {
// A fixed border with a title but no title-bar buttons: such windows close
// only through their own buttons.
inline constexpr Qt::WindowFlags kWithoutCloseButton =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
// The same with a close button alone, for a dialog that takes the close as
// its cancel: X11 window managers offer every button to a window that names
// none, and those that follow the window's hints then show close alone.
inline constexpr Qt::WindowFlags kCloseButtonOnly = kWithoutCloseButton | Qt::WindowCloseButtonHint;

// On the screen of its owner, if it has one.
void centreOnScreen(QWidget* window);
void verticalGradient(QWidget* widget, const QColor& top, const QColor& bottom);
void solid(QWidget* widget, const QColor& colour);
// The page that scrolls when the window is smaller than what it holds:
// transparent over the window's background, without a frame, and scrolled to
// the control that takes the focus. It becomes the window's layout, centred
// in the window's height together with `below`, when given: a line that stays
// in view under the page however small the window. Lay the content out on
// the page.
QWidget* scrollingPage(QWidget* window, QWidget* below = nullptr);
// Keeps the control that takes the focus, with the margins, in view of the area.
void followFocus(QScrollArea* area, int xMargin, int yMargin);
// A clickable image with the hand cursor; its accessible name is its hint.
// Tab reaches it (a click leaves the focus where it was), Return or Space
// presses it, and a frame shows while it has the focus.
QToolButton* imageButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& accessibleName,
                         int iconSize = 40);
// The frame that shows which picture or button has the keyboard focus.
void paintFocusFrame(QWidget* control, QPainter& painter);
void paintFocusFrame(const QRect& rect, QPainter& painter);
// Every push button and tool button, Qt's own too, shows that frame while it
// has the focus: the style draws a focused default button as it draws it
// unfocused, and the calendar's arrows draw no focus. For the whole
// application (Desktop::setUp).
void frameFocusedButtons();
QIcon standard(int standardPixmap);  // QStyle::StandardPixmap
QLabel* picture(QWidget* parent, const QString& name, const QPixmap& pixmap);
QLabel* label(QWidget* parent, const QString& name, const QString& text);
// A label the window keeps hidden, holding a value between its handlers (the
// mode token that an opener writes into lblMemory).
QLabel* hiddenLabel(QWidget* parent, const QString& name, const QString& text = QString());
QPushButton* pushButton(QWidget* parent, const QString& name, const QString& text);
// A row with one control at its left end and one at its right end.
QHBoxLayout* rowWithEnds(QWidget* left, QWidget* right);
// The caption of a control: the label becomes its buddy and the control takes
// the caption, without a closing colon, as its accessible name (Qt names a
// control from its buddy only while the two are siblings, which a control in
// its highlight box is not).
void setCaption(QWidget* control, QLabel* caption);
// The caption text as a screen reader should say it: no mnemonic "&", no
// closing colon, no surrounding blanks.
QString spokenCaption(const QString& caption);
QFont verdana(int points, bool bold = false);
// The colour of a label's text.
void setTextColour(QWidget* label, const QColor& colour);
// A text link: dark blue, orange while pressed.
QColor linkColour();
QColor pressedLinkColour();
}
