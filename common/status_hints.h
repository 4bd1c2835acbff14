#pragma once
#include <QString>

class QLabel;
class QWidget;

// The status line: a control under the mouse writes its hint, the background
// clears it.
class StatusHints {
public:
    explicit StatusHints(QLabel* panInfo) : panInfo_(panInfo) {}
    void hint(QWidget* control, const QString& text);
    void clearOver(QWidget* background);

private:
    QLabel* panInfo_;
};
