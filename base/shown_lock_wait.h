#pragma once
#include "base/file_lock.h"

#include <QObject>
#include <QPointer>

class QWidget;

// While one lives, a wait on the window's thread for a lock that another
// program or workstation holds (base/file_lock.h) shows as a wait: the
// pointer turns busy and the program's events go on, so that its windows
// paint, their timers fire and a progress window can show; what the user
// types or clicks meanwhile, or a close asked of a window, is dropped, in
// every window, so that nothing starts under the wait. The window given, if
// any, has its controls disabled while it waits and its focus back after.
// A lock taken at once changes nothing.
class ShownLockWait : public QObject {
public:
    explicit ShownLockWait(QWidget* window = nullptr);
    ~ShownLockWait() override;
    ShownLockWait(const ShownLockWait&) = delete;
    ShownLockWait& operator=(const ShownLockWait&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pass(int milliseconds);
    void show();

    FileLock::WaitingWith waiting_;
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;  // the window's focus before the wait showed
    bool shown_ = false;
};
