#include "common/export/export_model.h"

#include "base/modal_guard.h"
#include "common/export/export_file.h"
#include "common/records/archive_file.h"
#include "common/records/archive_scan.h"
#include "common/records/ordered_work.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace {
// The value of a cell as the export file carries it.
void appendValue(const CellValue& value, const Record& record, QByteArray& out)
{
    if (!value.fileText || !value.fileText(record, out))
        ExportFile::appendCell(out, value.text(record));
}
}

ExportModel::ExportModel(ExportDescription description, QObject* parent)
    : QAbstractTableModel(parent),
      d_(std::move(description)),
      rowBound_(rowBound(d_)),
      records_(*d_.schema),
      reader_(*this)
{
}

ExportModel::RowBound ExportModel::rowBound(const ExportDescription& d)
{
    // Measured with '"', the character that the file spells longest
    // ("&quot;"): every field one character long, which marks every cell
    // that shows a field as text; then each field full in turn.
    const RecordSchema& schema = *d.schema;
    const QString one(QLatin1Char('"'));
    Record record(schema);
    for (int f = 0; f < schema.count; ++f)
        record.setText(f, one);
    const auto bytes = [&d, &record] {
        QByteArray row;
        ExportFile::appendRow(row, int(d.columns.size()), [&d, &record](int c, QByteArray& out) {
            appendValue(d.columns.at(c).value, record, out);
        });
        return qint64(row.size());
    };
    RowBound bound{bytes(), 0};
    for (int f = 0; f < schema.count; ++f) {
        const int capacity = schema.fields[f].capacity;
        if (capacity < 2)
            continue;
        record.setText(f, QString(capacity, QLatin1Char('"')));
        const qint64 more = std::max<qint64>(bytes() - bound.base, 0);
        bound.perChar = std::max(bound.perChar, (more + capacity - 2) / (capacity - 1));
        record.setText(f, one);
    }
    return bound;
}

qint64 ExportModel::rowBytes(qint64 packed) const
{
    // A packed field is its length byte and its text.
    const qint64 characters = std::max<qint64>(packed - d_.schema->count, 0);
    return rowBound_.base + rowBound_.perChar * characters;
}

int ExportModel::rowsPerBlock() const
{
    return int(std::clamp<qint64>(kBlockBytes / rowBytes(records_.longestHeld()), 1, 256));
}

ExportModel::Reader::Reader(const ExportModel& model) : model_(model), record_(*model.d_.schema) {}

const QString* ExportModel::Reader::typed(int row, int column) const
{
    if (model_.typed_.isEmpty())
        return nullptr;
    const auto typed = model_.typed_.constFind(key(row, column));
    return typed != model_.typed_.cend() ? &*typed : nullptr;
}

const Record* ExportModel::Reader::record(int row)
{
    if (row < 0 || row >= model_.records_.count())
        return nullptr;
    if (row_ != row) {
        model_.records_.unpack(row, record_.bytes());
        row_ = row;
    }
    return &record_;
}

QString ExportModel::Reader::text(int row, int column)
{
    if (const QString* t = typed(row, column))
        return *t;
    const Record* r = record(row);
    if (!r || column < 0 || column > model_.d_.columns.size())
        return QString();
    return column == 0 ? QString::number(row + 1) : model_.d_.columns.at(column - 1).value(*r);
}

void ExportModel::Reader::appendCell(int row, int column, QByteArray& out)
{
    if (const QString* t = typed(row, column)) {
        ExportFile::appendCell(out, *t);
        return;
    }
    const Record* r = record(row);
    if (!r || column < 1 || column > model_.d_.columns.size()) {
        ExportFile::appendCell(out, text(row, column));
        return;
    }
    appendValue(model_.d_.columns.at(column - 1).value, *r, out);
}

int ExportModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ExportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(d_.columns.size()) + 1;
}

QString ExportModel::text(int row, int column) const { return reader_.text(row, column); }

QVariant ExportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return text(index.row(), index.column());
}

bool ExportModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    typed_.insert(key(index.row(), index.column()), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Nor while the window is under a modal dialog: an assistive tool
    // writes a cell through Qt's own interface, which asks these flags.
    const bool readOnly = index.column() == 0 || d_.columns.at(index.column() - 1).readOnly || reading_ > 0
                          || ModalGuard::refuses(qobject_cast<const QWidget*>(QObject::parent()));
    return readOnly ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                    : Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant ExportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > d_.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("N.") : d_.columns.at(section - 1).header;
}

qint64 ExportModel::rowCost() const
{
    // A record packed at its longest (every field full), where it starts,
    // and the view's section for its row (12 bytes); room for them all is
    // taken at once.
    return records_.longest() + qint64(sizeof(qint64)) + 12;
}

qint64 ExportModel::writingCost() const
{
    // The blocks that an export holds at once and as many again that the
    // threads' allocators keep for the next ones; the threads' stacks, each
    // cell's conversion and the progress on screen; the block that the fill
    // reads. On eight cores that makes 32 MiB, where an export of rows whose
    // every character the file spells longest was measured at 19 MiB
    // beyond its rows. A block holds at most kBlockBytes, or one row.
    constexpr qint64 kBesides = qint64(16) << 20;
    const qint64 block = std::max(kBlockBytes, rowBytes(records_.longest()));
    return 2 * qint64(OrderedWork::mostHeld()) * block + kBesides + ArchiveScan::kBlockBytes;
}

void ExportModel::fill(const QString& archivePath)
{
    beginResetModel();
    records_.clear();
    typed_.clear();
    reader_.forget();
    rows_ = kDesignRows;
    try {
        ArchiveFile file(archivePath, d_.schema->size());
        {
            const ArchiveFile::Lock lock(file, false);
            // An archive whose rows the grid could not hold is refused
            // before anything is read: the grid lays its rows out in ints
            // of pixels.
            const qint64 count =
                file.countToHold(rowCost(), writingCost(), std::numeric_limits<int>::max() / kRowHeight);
            if (count > 0)
                rows_ = int(count);
            records_.reserve(count);
            // On one thread: the packing is as quick as the reading, and
            // threads would wait on each other for fresh memory.
            ArchiveScan::range(file, 0, count, [this](const char* record, qint64) {
                records_.append(record);
                return true;
            });
            records_.squeeze();
        }
        file.close();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}
