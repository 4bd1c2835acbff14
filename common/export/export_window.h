#pragma once
#include "common/controls/status_hints.h"
#include "common/export/export_description.h"

#include <QString>
#include <QStringList>

class ExportModel;
class QDialog;
class QLabel;
class QTableView;
class QToolButton;
class QWidget;

// The export window and its flow, built into a dialog from a description:
// the band with the three image buttons, the grid of the archive's records,
// the status line. The grid is filled once when the dialog is first shown;
// an export writes the grid as it stands, so typed cells reach the file and
// never the archive.
class ExportWindow {
public:
    ExportWindow(QDialog* form, ExportDescription description);

    QTableView* grid() const { return grdRecords_; }
    ExportModel* model() const { return model_; }
    QLabel* panInfo() const { return panInfo_; }
    const ExportDescription& description() const { return d_; }
    QString filePath() const;
    int column(const QString& name) const;  // grid column of colNum, colNome, ...; -1 if none

    // Centres the form on the screen; the first time also fills the grid.
    void shown();
    void fill();        // FormShow
    void exportFile();  // cmdEsportaClick
    void help();        // cmdGuidaClick

    // The texts of the flow.
    static QString askExport();
    static QString askOpen();
    static QString failure();
    // The failure where no disk had room for the earlier file's bytes.
    static QString diskFull();
    // An export's help text: its title, its own first paragraph, then the
    // paragraphs that every export shares.
    static HelpTexts::Topic helpTopic(const QString& title, const QString& firstParagraph);

private:
    QWidget* createBand(QWidget* panel);
    QTableView* createGrid(QWidget* panel);
    QWidget* createStatusLine(QWidget* panel);
    bool writeFile(bool& lackedRoom);

    QDialog* form_;
    ExportDescription d_;
    ExportModel* model_;
    QTableView* grdRecords_;
    QLabel* panInfo_;
    StatusHints hints_;
    bool filled_ = false;
    bool archiveRead_ = false;  // the grid holds every record of the archive
    bool exporting_ = false;
};
