#include "base/shown_lock_wait.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

ShownLockWait::ShownLockWait() : waiting_([this](int milliseconds) { pass(milliseconds); }) {}

ShownLockWait::~ShownLockWait()
{
    if (busy_)
        QGuiApplication::restoreOverrideCursor();
}

void ShownLockWait::pass(int milliseconds)
{
    if (!busy_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        busy_ = true;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
