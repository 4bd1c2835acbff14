#pragma once
#include <QDialog>

#include <memory>

class ExportWindow;
namespace HelpTexts {
struct Topic;
}
struct ExportDescription;
class QLabel;
class QTableView;

// The export of the timetable archive to "Orari_Lavoro.xls".
class TfrmExpOrari : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExpOrari(QWidget* owner);
    ~TfrmExpOrari() override;

    // Its help text, also printed in the manual.
    static HelpTexts::Topic help();
    static ExportDescription description();

    ExportWindow& window() { return *window_; }
    QTableView* grdRecords;
    QLabel* panInfo;

private:
    std::unique_ptr<ExportWindow> window_;
};
