#pragma once
#include "common/record.h"
#include "common/status_hints.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QLabel;
class QTableWidget;
class QToolButton;

// What one export window is made of; everything else is shared.
struct ExportDescription {
    struct Column {
        QString name;    // objectName of the column, e.g. colNome
        QString header;  // the same in the grid and in the file
        int gridWidth;
        bool readOnly;
        std::function<QString(const Record&)> value;
        int fileWidth;
    };

    QString formName;  // e.g. frmExpOrari
    QString caption;
    const RecordSchema* schema = nullptr;
    std::function<QString()> archivePath;
    QString fileName;  // in the program folder
    QString worksheet;
    QList<Column> columns;  // the exported ones; the record number goes before them
    QString helpTitle;
    QStringList helpParagraphs;
};

// Cell values that several exports share.
namespace ExportValues {
std::function<QString(const Record&)> field(const QByteArray& name);
// "Dalle " + start + " alle " + end of slot 1..12, each time trimmed by itself.
std::function<QString(const Record&)> slotTimes(int slot);
// Slots 1 to 10 as pairs of columns: "colOrarioNN" ("Orario N", the times),
// then name + NN (header with %1 for N) holding the field prefix + NN. Which
// of them accept typing is the same in every export.
QList<ExportDescription::Column> slotColumns(const QString& name, const QString& header, const QString& fieldPrefix,
                                             int gridWidth, int fileWidth);
}

// The export window and its flow, built into a dialog from a description:
// the band with the three image buttons, the grid of the archive's records,
// the status line. The grid is filled once when the dialog is first shown;
// an export writes the grid as it stands, so typed cells reach the file and
// never the archive.
class ExportWindow {
public:
    static constexpr int kDesignRows = 10;

    ExportWindow(QDialog* form, ExportDescription description);

    QTableWidget* grid() const { return grdRecords_; }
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
    // The help paragraphs that follow the first one in every export.
    static QStringList commonHelpParagraphs();

private:
    void setRows(int count);

    QDialog* form_;
    ExportDescription d_;
    QTableWidget* grdRecords_;
    QLabel* panInfo_;
    StatusHints hints_;
    bool filled_ = false;
    bool archiveRead_ = false;  // the grid holds every record of the archive
};
