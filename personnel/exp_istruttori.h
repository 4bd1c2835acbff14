#pragma once
#include <QDialog>

#include <memory>

class ExportWindow;
namespace HelpTexts {
struct Topic;
}
struct ExportDescription;

// The export of the personnel register to "Personale_Interno.xls".
class TfrmExpIstruttori : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExpIstruttori(QWidget* owner);
    ~TfrmExpIstruttori() override;

    // Its help text, also printed in the manual.
    static HelpTexts::Topic help();
    static ExportDescription description();
    ExportWindow& window() { return *window_; }

    // Created owned by the personnel editor, shown modally, destroyed.
    static void open(QWidget* owner);

private:
    std::unique_ptr<ExportWindow> window_;
};
