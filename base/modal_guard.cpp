#include "base/modal_guard.h"

#include "base/guarded_accessible.h"

#include <QScopeGuard>
#include <QSet>
#include <QWidget>

namespace {
bool guardInstalled = false;

// The controls whose own interface is being made, behind the guard.
QSet<QObject*>& beingMade()
{
    static QSet<QObject*> objects;
    return objects;
}

// Asked first for every class of a control, from its own class up: asks Qt
// again for the control, while declining it itself, and puts the guard in
// front of what comes back. Qt keeps both for the control's lifetime, the
// guard as the control's interface, the one behind under its own id.
QAccessibleInterface* guardFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType() || beingMade().contains(object))
        return nullptr;
    beingMade().insert(object);
    const auto made = qScopeGuard([object] { beingMade().remove(object); });
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
    return own ? new GuardedAccessible(own, static_cast<QWidget*>(object)) : nullptr;
}
}

namespace ModalGuard {

void install()
{
    guardInstalled = true;
    QAccessible::installFactory(&guardFactory);
}

bool installed() { return guardInstalled; }

void installFactory(QAccessible::InterfaceFactory factory)
{
    QAccessible::installFactory(factory);
    if (!guardInstalled)
        return;
    QAccessible::removeFactory(&guardFactory);
    QAccessible::installFactory(&guardFactory);
}
}
