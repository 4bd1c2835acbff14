#include "common/key_handler.h"
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<bool(QKeyEvent*)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return handler_(static_cast<QKeyEvent*>(event));
        // Keep Return from reaching a default button through ShortcutOverride.
        return false;
    }

private:
    std::function<bool(QKeyEvent*)> handler_;
};
}

namespace KeyHandler {

void onKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler)
{
    widget->installEventFilter(new KeyFilter(widget, std::move(handler)));
}

bool isReturn(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void onReturn(QWidget* widget, std::function<void()> action)
{
    onKeyPress(widget, [action = std::move(action)](QKeyEvent* e) {
        if (!isReturn(e))
            return false;
        action();
        return true;
    });
}

void returnChain(const QList<QWidget*>& chain, bool cycle)
{
    for (int i = 0; i < chain.size(); ++i) {
        const bool last = i + 1 == chain.size();
        if (last && !cycle)
            break;
        QWidget* next = last ? chain.first() : chain.at(i + 1);
        onReturn(chain.at(i), [next] { next->setFocus(Qt::TabFocusReason); });
    }
}

void digitsOnly(QWidget* widget)
{
    onKeyPress(widget, [](QKeyEvent* e) {
        switch (e->key()) {
        case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        const QString t = e->text();
        return !(t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'));
    });
}
}
