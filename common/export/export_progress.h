#pragma once
#include "base/focus_back.h"

#include <QProgressDialog>

#include <functional>

// The progress of an export, shown once the export runs longer than a
// moment. Nothing dismisses it, neither Escape nor a window manager's close:
// it goes when the export ends. While it lives, the export window takes no
// input, which could start another export or change the grid that the
// export's threads read; the window and the progress keep painting.
class ExportProgress : public QProgressDialog {
public:
    // `contents`: the window's controls, disabled meanwhile.
    ExportProgress(QWidget* window, QWidget* contents, const QString& title, int rows);
    ~ExportProgress() override;
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    // The rows written so far.
    void advance(int rows);

    // Test seam: called after each advance, on the thread that writes the file.
    static void setAdvanceHookForTests(std::function<void(ExportProgress*)> hook);

    void reject() override {}  // Escape

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QWidget* contents_;
    const FocusBack focusBack_;  // once the progress has gone
};
