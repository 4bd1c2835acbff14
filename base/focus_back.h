#pragma once
#include <QPointer>
#include <QWidget>

// Gives the opener's window its focus back once a modal dialog that it ran
// has gone: the window active again, the focus on the control that had it
// (the button that opened the dialog, when a key pressed it). When a dialog
// and the one over it close in quick succession (a message, Qt's preview),
// the window system may leave no window active, and no key would reach the
// program until the mouse is used. Every ModalDialog holds one; so does the
// export's progress. With no opener, the window active as it begins.
class FocusBack {
public:
    explicit FocusBack(QWidget* owner);
    ~FocusBack();
    FocusBack(const FocusBack&) = delete;
    FocusBack& operator=(const FocusBack&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> control_;
};
