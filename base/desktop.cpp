#include "base/desktop.h"

#include "base/look.h"
#include "base/modal_guard.h"
#include "base/scroll_area_accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

#include <csignal>

namespace {
// Qt presses a focused push button on Return only inside a dialog, and there
// only for an auto-default button, and a tool button never; the program's
// windows press either, as Space does. A check box keeps Return for its
// dialog's default button.
class ReturnPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button))
            return false;
        if (!button->hasFocus() || !button->isEnabled())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

// A window made of a plain widget (the login, the menus, the editors) is a
// window to a screen reader, as a dialog is: Qt presents it as a blank area,
// which is not announced as it opens. Asked last, once no class of the
// widget's own has an interface.
QAccessibleInterface* plainWindow(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->windowType() != Qt::Window)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

QTranslator* translator = nullptr;
}

namespace Desktop {

void setUp()
{
    static bool done = false;
    if (done || !qApp)
        return;
    done = true;
    // The write then fails with EFBIG, which every save and export reports.
    std::signal(SIGXFSZ, SIG_IGN);
    translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    qApp->installEventFilter(new ReturnPressesButton(qApp));
    Look::frameFocusedButtons();
    ModalGuard::install();
    QAccessible::installFactory(&plainWindow);
    ScrollAreaAccessible::install();
}

bool italianLoaded() { return translator && !translator->isEmpty(); }
}
