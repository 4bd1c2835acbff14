#pragma once
#include "common/help/help_texts.h"
#include "common/records/record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

// A column's cell value, worked out from a record: its text, and where it
// can, the same text straight as the export file carries it, which spares
// an export of many rows the text's conversions. Both may be called on
// several threads at once.
struct CellValue {
    template <class F, std::enable_if_t<std::is_invocable_r_v<QString, const F&, const Record&>, int> = 0>
    CellValue(F textOf) : text(std::move(textOf))
    {
    }
    CellValue(std::function<QString(const Record&)> textOf, std::function<bool(const Record&, QByteArray&)> fileTextOf)
        : text(std::move(textOf)), fileText(std::move(fileTextOf))
    {
    }
    QString operator()(const Record& record) const { return text(record); }

    std::function<QString(const Record&)> text;
    // Appends the text, trimmed, as the file carries it, and gives true; gives
    // false, having appended nothing, where only `text` can say.
    std::function<bool(const Record&, QByteArray&)> fileText;
};

// What one export window is made of; everything else is shared.
struct ExportDescription {
    struct Column {
        QString name;    // objectName of the column, e.g. colNome
        QString header;  // the same in the grid and in the file
        int gridWidth;
        bool readOnly;
        CellValue value;
        int fileWidth;
    };

    QString formName;  // e.g. frmExpOrari
    QString caption;
    const RecordSchema* schema = nullptr;
    std::function<QString()> archivePath;
    QString fileName;  // in the program folder
    QString worksheet;
    QList<Column> columns;  // the exported ones; the record number goes before them
    HelpTexts::Topic help;
};

// Cell values that several exports share.
namespace ExportValues {
CellValue field(const QByteArray& name);
// "Dalle " + start + " alle " + end of slot 1..12, each time trimmed by itself.
CellValue slotTimes(int slot);
// Slots 1 to 10 as pairs of columns: "colOrarioNN" ("Orario N", the times),
// then name + NN (header with %1 for N) holding the field prefix + NN. Which
// of them accept typing is the same in every export.
QList<ExportDescription::Column> slotColumns(const QString& name, const QString& header, const QString& fieldPrefix,
                                             int gridWidth, int fileWidth);
}
