#include "base/shown_lock_wait.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

ShownLockWait::ShownLockWait(QWidget* window)
    : waiting_([this](int milliseconds) { pass(milliseconds); }), window_(window)
{
}

ShownLockWait::~ShownLockWait()
{
    if (!shown_)
        return;
    if (window_)
        window_->setEnabled(true);
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (focus_)
        focus_->setFocus();
}

void ShownLockWait::show()
{
    shown_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    if (!window_)
        return;
    focus_ = window_->focusWidget();
    window_->setEnabled(false);
}

void ShownLockWait::pass(int milliseconds)
{
    if (!shown_)
        show();
    // Input is dropped by the filter rather than held back for after the
    // wait, where a key typed meanwhile would answer the next message.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ShownLockWait::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: event->accept(); return true;  // taken by none, so no shortcut either
    case QEvent::Close:
        if (!event->spontaneous())  // the program's own close goes through
            return false;
        event->ignore();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}
