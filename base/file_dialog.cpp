#include "base/file_dialog.h"

#include "base/test_seams.h"

#include <QFileDialog>
#include <QRegularExpression>

#include <deque>

namespace {
std::deque<FileDialog::Result>& queued()
{
    static std::deque<FileDialog::Result> q;
    return q;
}
QString& lastTitleRef()
{
    static QString s;
    return s;
}
QString& lastFilterRef()
{
    static QString s;
    return s;
}
QString& lastFolderRef()
{
    static QString s;
    return s;
}

// On Windows "*.*" matches every file; elsewhere a name needs a dot to match
// it, so the pattern becomes "*" to offer every file as the filter means.
QString everyFile(const QString& filter)
{
#ifdef Q_OS_WIN
    return filter;
#else
    QString f = filter;
    static const QRegularExpression allFiles(QStringLiteral("(?<=[( ])\\*\\.\\*(?=[) ])"));
    f.replace(allFiles, QStringLiteral("*"));
    return f;
#endif
}

void enqueue(FileDialog::Result::Status status, const QString& fileName = QString())
{
    FileDialog::Result r;
    r.status = status;
    r.fileName = fileName;
    queued().push_back(r);
}
const TestSeams::Reset resetQueue(&FileDialog::clearForTests);
}

namespace FileDialog {

Result openFileName(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    lastTitleRef() = title;
    lastFilterRef() = filter;
    lastFolderRef() = folder;
    if (!queued().empty()) {
        Result r = queued().front();
        queued().pop_front();
        return r;
    }
    Result r;
    const QString name = QFileDialog::getOpenFileName(parent, title, folder, everyFile(filter));
    if (name.isEmpty()) {
        r.status = Result::Cancelled;
    } else {
        r.status = Result::Chosen;
        r.fileName = name;
    }
    return r;
}

void setNextFileNameForTests(const QString& fileName) { enqueue(Result::Chosen, fileName); }
void setNextCancelForTests() { enqueue(Result::Cancelled); }
void setNextFailureForTests() { enqueue(Result::Failed); }

void clearForTests()
{
    queued().clear();
    lastTitleRef().clear();
    lastFilterRef().clear();
    lastFolderRef().clear();
}

QString lastTitle() { return lastTitleRef(); }
QString lastFilter() { return lastFilterRef(); }
QString lastFolder() { return lastFolderRef(); }
}
