#include "base/window_events.h"

#include <QEvent>
#include <QWidget>

namespace {
class EventHook : public QObject {
public:
    EventHook(QWidget* window, QEvent::Type type, std::function<void()> action)
        : QObject(window), type_(type), action_(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_ && !(type_ == QEvent::Show && event->spontaneous()))
            action_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> action_;
};
}

namespace WindowEvents {

void onShow(QWidget* window, std::function<void()> action) { new EventHook(window, QEvent::Show, std::move(action)); }
void onClose(QWidget* window, std::function<void()> action) { new EventHook(window, QEvent::Close, std::move(action)); }
}
