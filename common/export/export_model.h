#pragma once
#include "common/export/export_description.h"
#include "common/records/packed_records.h"

#include <QAbstractTableModel>
#include <QHash>

// The grid of an export window as a model over the archive's records: the
// records are kept packed and a cell is worked out when it is shown or
// exported; what the user types into a cell is kept beside them. Column 0 is
// the record number, the description's columns follow.
class ExportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kDesignRows = 10;
    static constexpr int kRowHeight = 21;  // pixels
    // An export converts the rows in blocks of about this many bytes.
    static constexpr qint64 kBlockBytes = 512 << 10;

    ExportModel(ExportDescription description, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What a cell holds: the text typed into it, else its record's value.
    QString text(int row, int column) const;
    // The rows of one block of an export: as many rows of the longest
    // record held as kBlockBytes hold at the most, 256 at the most.
    int rowsPerBlock() const;

    // Reads cells on any thread, one reader for each; the model must not
    // change while readers read.
    class Reader {
    public:
        explicit Reader(const ExportModel& model);
        QString text(int row, int column);
        // The cell's text as the export file carries it.
        void appendCell(int row, int column, QByteArray& out);
        void forget() { row_ = -1; }  // the records changed

    private:
        const QString* typed(int row, int column) const;
        const Record* record(int row);  // null beyond the records read

        const ExportModel& model_;
        Record record_;    // the last record unpacked: a row's cells are
        qint64 row_ = -1;  // asked one after the other
    };

    // While one lives, the grid takes no edit: readers on other threads read it.
    class Reading {
    public:
        explicit Reading(ExportModel& model) : model_(model) { ++model_.reading_; }
        ~Reading() { --model_.reading_; }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        ExportModel& model_;
    };

    // One row per record of the archive, or the ten empty design rows when it
    // has none. Throws ArchiveError: the rows read before stay, the others
    // stay empty; an archive whose rows the grid could not hold, before
    // anything is read.
    void fill(const QString& archivePath);

private:
    static quint64 key(int row, int column) { return quint64(row) << 32 | quint32(column); }
    // The bytes of a row in the file at the most, for a record that packs
    // into `packed` bytes.
    qint64 rowBytes(qint64 packed) const;
    qint64 rowCost() const;      // the memory that a row of the archive takes at the most
    qint64 writingCost() const;  // the memory that an export takes besides the rows

    const ExportDescription d_;  // its own: the grid may outlive the window's
    struct RowBound {
        qint64 base;     // a row whose every field holds one character
        qint64 perChar;  // each further character of a field, at the most
    };
    static RowBound rowBound(const ExportDescription& d);
    const RowBound rowBound_;
    PackedRecords records_;
    int rows_ = kDesignRows;
    QHash<quint64, QString> typed_;
    int reading_ = 0;        // Reading objects alive
    mutable Reader reader_;  // the view's
};
