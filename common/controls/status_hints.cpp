#include "common/controls/status_hints.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <functional>

namespace {
const char* const kHintProperty = "statusHint";
const char* const kClearsProperty = "statusHintClears";
const char* const kKeepsProperty = "statusHintKeeps";

class HoverFilter : public QObject {
public:
    HoverFilter(QObject* parent, std::function<void(QWidget*, QPoint)> action)
        : QObject(parent), action_(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Enter)
            action_(widget, static_cast<QEnterEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseMove)
            action_(widget, static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    }

private:
    std::function<void(QWidget*, QPoint)> action_;
};

// A control that speaks for itself under the pointer: one with a hint, or
// one that takes the focus (an edit, a push button) or a scroll bar, which
// change nothing.
bool ownsThePointer(const QWidget* w)
{
    return !StatusHints::hintOf(w).isEmpty() || w->focusPolicy() != Qt::NoFocus || w->property(kKeepsProperty).toBool()
           || qobject_cast<const QScrollBar*>(w);
}
}

QString StatusHints::hintOf(const QWidget* control) { return control->property(kHintProperty).toString(); }

void StatusHints::hint(QWidget* control, const QString& text)
{
    QLabel* pan = panInfo_;
    control->setProperty(kHintProperty, text);
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(text);
    else if (control->accessibleName() != text)
        control->setAccessibleDescription(text);
    control->setMouseTracking(true);
    control->installEventFilter(new HoverFilter(control, [pan, text](QWidget*, QPoint) { pan->setText(text); }));
}

void StatusHints::clearOver(QWidget* background)
{
    QLabel* pan = panInfo_;
    background->setProperty(kClearsProperty, true);
    background->setMouseTracking(true);
    background->installEventFilter(new HoverFilter(background, [pan](QWidget* bg, QPoint at) {
        // The nearest of the widgets under the pointer that has a say decides.
        for (QWidget* w = bg->childAt(at); w && w != bg; w = w->parentWidget()) {
            if (w->property(kClearsProperty).toBool())
                break;
            if (ownsThePointer(w))
                return;
        }
        pan->clear();
    }));
}

void StatusHints::keepOver(QWidget* foreground) { foreground->setProperty(kKeepsProperty, true); }
