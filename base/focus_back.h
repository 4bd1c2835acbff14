#pragma once
#include <QPointer>
#include <QWidget>

// Gives the opener's window its focus back once a modal dialog that it ran
// has gone: the window active again, the focus on the control that had it
// (the button that opened the dialog, when a key pressed it). When a dialog
// and the message over it close in quick succession, the window system may
// leave no window active, and no key would reach the program until the mouse
// is used.
//
//     const FocusBack back(owner);
//     ModalDialog<TfrmCheck> form(owner);
//     form.exec();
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
