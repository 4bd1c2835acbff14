#pragma once
#include "base/focus_back.h"

#include <QDialog>
#include <QPointer>

#include <utility>

// The one way the program runs a dialog modally: created for one use, owned
// by the window that opens it, filled in, shown with exec() and destroyed at
// the end of the opener's scope.
//
//     ModalDialog<TfrmGuida> guida(owner);
//     guida->lblTitolo->setText(title);
//     guida.exec();
//
// The dialog lives on the heap, watched by a QPointer: exec() runs an event
// loop, in which the owner may be destroyed and the dialog with it. A dialog
// on the stack would then be destroyed twice; here exec() returns Rejected
// and the end of the scope finds nothing left to destroy.
//
// Once the dialog has gone, the opener's window has the keys again, on the
// control that had them (FocusBack).
template <class Dialog>
class ModalDialog {
public:
    template <class... Args>
    explicit ModalDialog(Args&&... args)
        : dialog_(new Dialog(std::forward<Args>(args)...)), alive_(dialog_), back_(dialog_->parentWidget())
    {
    }
    ~ModalDialog()
    {
        if (!alive_.isNull())
            delete dialog_;
    }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // The dialog, to fill it in before exec().
    Dialog* operator->() const { return dialog_; }
    Dialog& operator*() const { return *dialog_; }
    Dialog* get() const { return dialog_; }

    // Once: the dialog can only be gone after it.
    int exec() { return dialog_->exec(); }
    // Whether the owner took the dialog with it while it ran.
    bool destroyed() const { return alive_.isNull(); }

private:
    Dialog* dialog_;
    QPointer<Dialog> alive_;
    const FocusBack back_;  // after the dialog is destroyed
};
