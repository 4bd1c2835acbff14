#include "base/busy_wait.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <exception>
#include <future>
#include <system_error>
#include <thread>

namespace {
// Work that ends within this shows no wait, which would only flicker.
constexpr std::chrono::milliseconds kMoment(150);

// The window while it waits: the busy cursor, its controls disabled, and
// the input that reaches it dropped, its keys and shortcuts and a close by
// the window manager too (the program's own calls still go through).
class Waiting : public QObject {
public:
    explicit Waiting(QWidget* window) : window_(window)
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == window)
            focus_ = focus;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
        window->setEnabled(false);
    }
    ~Waiting() override
    {
        if (window_)
            window_->setEnabled(true);
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
        if (focus_)
            focus_->setFocus();
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride: event->accept(); return true;  // no shortcut either
        case QEvent::Close:
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease: return true;
        default: return false;
        }
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};
}

namespace BusyWait {
void run(QWidget* window, const std::function<void()>& work)
{
    QEventLoop loop;
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work();
                done.set_value();
            } catch (...) {
                done.set_exception(std::current_exception());
            }
            QMetaObject::invokeMethod(
                &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        work();
        return;
    }
    if (ended.wait_for(kMoment) != std::future_status::ready) {
        const Waiting waiting(window);
        loop.exec();
    }
    worker.join();
    ended.get();
}
}
