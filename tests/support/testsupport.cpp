#include "support/testsupport.h"
#include "app/password_store.h"
#include "app/program.h"
#include <QApplication>
#include <QFile>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace TestSupport {

ProgramFolder::ProgramFolder() { Program::setFolderForTests(dir_.path()); }

ProgramFolder::~ProgramFolder()
{
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Program::setFolderForTests(QString());
}

QString ProgramFolder::path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

void ProgramFolder::installStore() const
{
    PasswordStore::writeTo(path(QStringLiteral("unins000.dll")), QStringLiteral("BRAVOMELOGRANO"));
}

void onNextModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void hover(QWidget* widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QEnterEvent enter(centre, widget->mapTo(widget->window(), centre), widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &enter);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString readAll(const QString& path) { return QString::fromUtf8(readBytes(path)); }

bool permissionsApply() { return geteuid() != 0; }
}
