#include "common/export/export_progress.h"

#include "base/test_seams.h"

#include <QCloseEvent>

namespace {
std::function<void(ExportProgress*)>& advanceHook()
{
    static std::function<void(ExportProgress*)> hook;
    return hook;
}
const TestSeams::Reset resetAdvanceHook([] { advanceHook() = nullptr; });
}

ExportProgress::ExportProgress(QWidget* window, QWidget* contents, const QString& title, int rows)
    : QProgressDialog(QStringLiteral("Esportazione delle schede in corso. Attendere..."), QString(), 0, rows, window),
      window_(window),
      contents_(contents),
      focusBack_(window)
{
    setWindowTitle(title);
    setAccessibleName(labelText());
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(500);

    contents_->setEnabled(false);
    // The window itself: Escape and a close would end it under the export.
    window_->installEventFilter(this);
    setValue(0);
}

ExportProgress::~ExportProgress()
{
    window_->removeEventFilter(this);
    contents_->setEnabled(true);
    hide();  // gone before the focus goes back to the window
}

void ExportProgress::advance(int rows)
{
    setValue(rows);
    if (advanceHook())
        advanceHook()(this);
}

void ExportProgress::setAdvanceHookForTests(std::function<void(ExportProgress*)> hook)
{
    advanceHook() = std::move(hook);
}

void ExportProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

bool ExportProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Close: event->ignore(); return true;
        default: break;
        }
    }
    return QProgressDialog::eventFilter(watched, event);
}
