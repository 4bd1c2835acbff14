#include "base/modal_guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {
// Whether the window is the modal dialog on top or was opened from it.
bool opensFromTheDialog(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal)
            return true;
    return false;
}

// A window and the control that has its focus.
struct Focused {
    QPointer<QWidget> window;
    QPointer<QWidget> control;
};

void giveFocusBack(const Focused& f)
{
    QWidget* control = f.control;
    if (f.window && control && control->window() == f.window && control->isEnabled()
        && f.window->focusWidget() != control)
        control->setFocus(Qt::OtherFocusReason);
}

// A list and how it chose lines.
struct Choosing {
    QPointer<QAbstractItemView> list;
    QAbstractItemView::SelectionMode mode;
};

// What a refused window held, given back when it is no longer blocked.
struct Held {
    QPointer<QWidget> focus;
    QList<Choosing> lists;
};

class BlockedWindows : public QObject {
public:
    using QObject::QObject;

    bool refuses(const QWidget* window) const { return held_.contains(const_cast<QWidget*>(window)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked) || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            return false;
        if (type == QEvent::WindowBlocked)
            refuse(window);
        else
            giveBack(window);
        return false;
    }

private:
    // Disabling a window disables every window that it holds: those opened
    // from the dialog (the dialog among them) are enabled again at once,
    // their focus where it was; the others are blocked as well, and what
    // they hold is kept as the window's is. A window that the program
    // disabled itself refuses already, and is left alone.
    void refuse(QWidget* window)
    {
        if (held_.contains(window) || !window->isEnabled())
            return;
        hold(window);
        QList<Focused> dialogs;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isWindow() || !w->isEnabled() || held_.contains(w))
                continue;
            if (opensFromTheDialog(w))
                dialogs.append(Focused{w, w->focusWidget()});
            else
                hold(w);
        }
        window->setEnabled(false);
        for (const Focused& dialog : std::as_const(dialogs)) {
            if (dialog.window)
                dialog.window->setEnabled(true);
            giveFocusBack(dialog);
        }
    }

    // Keeps the window's focus and stops its lists from choosing lines.
    void hold(QWidget* window)
    {
        Held held{window->focusWidget(), {}};
        for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
            if (list->window() != window || list->selectionMode() == QAbstractItemView::NoSelection)
                continue;
            held.lists.append(Choosing{list, list->selectionMode()});
            list->setSelectionMode(QAbstractItemView::NoSelection);
        }
        held_.insert(window, held);
        connect(window, &QObject::destroyed, this, [this, window] { held_.remove(window); });
    }

    void giveBack(QWidget* window)
    {
        if (!held_.contains(window))
            return;
        const Held held = held_.take(window);
        disconnect(window, &QObject::destroyed, this, nullptr);
        window->setEnabled(true);
        for (const Choosing& c : held.lists)
            if (c.list)
                c.list->setSelectionMode(c.mode);
        giveFocusBack({window, held.focus});
    }

    QHash<QWidget*, Held> held_;
};

BlockedWindows* guard = nullptr;
}

namespace ModalGuard {

void install()
{
    if (guard || !qApp)
        return;
    guard = new BlockedWindows(qApp);
    qApp->installEventFilter(guard);
}

bool refuses(const QWidget* widget) { return guard && widget && guard->refuses(widget->window()); }
}
