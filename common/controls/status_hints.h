#pragma once
#include <QString>

class QLabel;
class QWidget;

// The status line: a control under the mouse writes its hint, which stays
// until the mouse reaches a background that clears it. A move over a control
// that the control does not take (an image button ignores moves) reaches
// the background behind it too: the background then sees the control under
// the pointer and leaves the line alone.
class StatusHints {
public:
    explicit StatusHints(QLabel* panInfo) : panInfo_(panInfo) {}
    // A screen reader gets the hint too: as the control's name when it has
    // none (an image button), else as its description.
    void hint(QWidget* control, const QString& text);
    void clearOver(QWidget* background);
    // A control without a hint that changes nothing under the pointer, as an
    // edit does (a caption, an icon, the status bar, where a window says so).
    void keepOver(QWidget* foreground);

    // The hint given to a control, if any.
    static QString hintOf(const QWidget* control);

private:
    QLabel* panInfo_;
};
