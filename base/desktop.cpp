#include "base/desktop.h"

#include "base/look.h"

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
    Look::framePushButtonFocus();
}

bool italianLoaded() { return translator && !translator->isEmpty(); }
}
