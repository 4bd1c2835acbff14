#pragma once
#include <QDialog>
#include <memory>

class ExportWindow;
struct ExportDescription;

// The export of the open year's daily register to "Turni_Lavoro.xls".
class TfrmExpTurni : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExpTurni(QWidget* owner);
    ~TfrmExpTurni() override;

    static ExportDescription description();
    ExportWindow& window() { return *window_; }

private:
    std::unique_ptr<ExportWindow> window_;
};
