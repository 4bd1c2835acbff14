#include "base/scroll_area_accessible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>

namespace {
class ScrollAreaParts : public QAccessibleWidget {
public:
    explicit ScrollAreaParts(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList shown = parts();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QObject* o = child ? child->object() : nullptr;
        return o && o->isWidgetType() ? int(parts().indexOf(static_cast<QWidget*>(o))) : -1;
    }

private:
    // Read afresh at each question: the scroll bars come and go with the size.
    QWidgetList parts() const
    {
        QWidgetList shown;
        QWidget* area = widget();
        if (!area)
            return shown;
        for (QObject* o : area->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && w->isVisibleTo(area))
                shown << w;
        }
        return shown;
    }
};

// Only where Qt would present a plain scroll area: item views and text
// edits have interfaces of their own, asked for before these classes.
QAccessibleInterface* scrollAreaOf(const QString& className, QObject* object)
{
    if (className != QLatin1String("QScrollArea") && className != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area ? new ScrollAreaParts(area) : nullptr;
}
}

namespace ScrollAreaAccessible {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&scrollAreaOf);
        return true;
    }();
    Q_UNUSED(installed)
}
}
