#include "common/status_hints.h"
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <functional>

namespace {
class HoverFilter : public QObject {
public:
    HoverFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            action_();
        return false;
    }

private:
    std::function<void()> action_;
};
}

void StatusHints::hint(QWidget* control, const QString& text)
{
    QLabel* pan = panInfo_;
    control->setMouseTracking(true);
    control->installEventFilter(new HoverFilter(control, [pan, text] { pan->setText(text); }));
}

void StatusHints::clearOver(QWidget* background)
{
    QLabel* pan = panInfo_;
    background->setMouseTracking(true);
    background->installEventFilter(new HoverFilter(background, [pan] { pan->clear(); }));
}
