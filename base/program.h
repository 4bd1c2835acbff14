#pragma once
#include <QDate>
#include <QString>

// Where the program's own files live, and what day it is.
// Tests point both elsewhere; a normal run never reads them from the environment.
namespace Program {
// The folder of the running executable, ending with a separator.
QString folder();
QString path(const QString& fileName);
void setFolderForTests(const QString& folder);

QDate today();
void setTodayForTests(const QDate& date);  // an invalid date restores the real clock
}
