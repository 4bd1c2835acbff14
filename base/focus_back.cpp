#include "base/focus_back.h"

#include <QApplication>

FocusBack::FocusBack(QWidget* owner)
    : window_(owner ? owner->window() : QApplication::activeWindow()),
      control_(window_ ? window_->focusWidget() : nullptr)
{
}

FocusBack::~FocusBack()
{
    // A window that went while the dialog ran (the program ending) stays as it is.
    if (!window_ || !window_->isVisible())
        return;
    if (control_ && control_->isVisible() && control_->isEnabled() && control_->window() == window_)
        control_->setFocus(Qt::OtherFocusReason);
    window_->activateWindow();
}
