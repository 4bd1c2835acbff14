#include "base/program.h"

#include "base/test_seams.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& folderOverride()
{
    static QString f;
    return f;
}
QDate& todayOverride()
{
    static QDate d;
    return d;
}
const TestSeams::Reset resetOverrides([] {
    folderOverride().clear();
    todayOverride() = QDate();
});
}

namespace Program {

QString folder()
{
    QString f = folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString path(const QString& fileName) { return folder() + fileName; }

void setFolderForTests(const QString& folder) { folderOverride() = folder; }

QDate today() { return todayOverride().isValid() ? todayOverride() : QDate::currentDate(); }

void setTodayForTests(const QDate& date) { todayOverride() = date; }

}
