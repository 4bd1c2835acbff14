#pragma once
#include <QDialog>

#include <memory>

class ExportWindow;
namespace HelpTexts {
struct Topic;
}
struct ExportDescription;
class QWidget;

// The export of the open year's daily register to "Turni_Lavoro.xls".
class TfrmExpTurni : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExpTurni(QWidget* owner);
    ~TfrmExpTurni() override;

    // Its help text, also printed in the manual.
    static HelpTexts::Topic help();
    // The register of the year open in the editor that opens it.
    static ExportDescription description(QWidget* editor);
    ExportWindow& window() { return *window_; }

private:
    std::unique_ptr<ExportWindow> window_;
};
