#include "common/export/export_window.h"

#include "base/look.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/pictures.h"
#include "base/program.h"
#include "base/shown_lock_wait.h"
#include "base/textrules.h"
#include "base/whole_file.h"
#include "base/window_events.h"
#include "common/export/export_file.h"
#include "common/export/export_model.h"
#include "common/export/export_progress.h"
#include "common/export/grid_focus.h"
#include "common/help/guida.h"
#include "common/records/archive_file.h"
#include "common/records/archive_messages.h"
#include "common/records/fixed_text.h"
#include "common/records/ordered_work.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStringBuilder>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVarLengthArray>

#include <atomic>
#include <functional>
#include <memory>

namespace {
const QColor kLightGrey(0xD3, 0xD3, 0xD3);
const QColor kSlateBlue(0x6A, 0x5A, 0xCD);
}

namespace ExportValues {
namespace {
// A field of the records a column reads, found by its name at the first
// record: a column is read for every row, on several threads at once.
class Field {
public:
    explicit Field(QByteArray name) : name_(std::move(name)) {}
    QString text(const Record& record) const
    {
        const Place p = place(record);
        return FixedText::load(record.bytes().constData() + p.offset, p.capacity);
    }
    // The stored bytes, trimmed as the text is.
    QByteArrayView bytes(const Record& record) const
    {
        const Place p = place(record);
        const auto* field = reinterpret_cast<const unsigned char*>(record.bytes().constData() + p.offset);
        int begin = 1, end = 1 + std::min<int>(field[0], p.capacity);
        while (begin < end && field[begin] <= 32)
            ++begin;
        while (end > begin && field[end - 1] <= 32)
            --end;
        return QByteArrayView(field + begin, end - begin);
    }

private:
    struct Place {
        int offset;
        int capacity;
    };
    Place place(const Record& record) const
    {
        int offset = offset_.load(std::memory_order_acquire);
        if (offset < 0) {
            // Found by each thread that gets here first; all find the same.
            const RecordSchema& schema = record.schema();
            const int index = schema.indexOf(name_.constData());
            Q_ASSERT_X(index >= 0, "ExportValues", name_.constData());
            capacity_.store(schema.fields[index].capacity, std::memory_order_relaxed);
            offset = schema.offset(index);
            offset_.store(offset, std::memory_order_release);
        }
        return {offset, capacity_.load(std::memory_order_relaxed)};
    }

    QByteArray name_;
    mutable std::atomic<int> offset_{-1};
    mutable std::atomic<int> capacity_{0};
};
}

CellValue field(const QByteArray& name)
{
    auto f = std::make_shared<const Field>(name);
    return CellValue([f](const Record& r) { return f->text(r); },
                     [f](const Record& r, QByteArray& out) { return ExportFile::appendPlain(out, f->bytes(r)); });
}

CellValue slotTimes(int slot)
{
    auto start = std::make_shared<const Field>(("Inizio" + TextRules::two(slot)).toLatin1());
    auto end = std::make_shared<const Field>(("Fine" + TextRules::two(slot)).toLatin1());
    return CellValue(
        [start, end](const Record& r) -> QString {
            return QStringView(u"Dalle ") % start->text(r) % QStringView(u" alle ") % end->text(r);
        },
        [start, end](const Record& r, QByteArray& out) {
            QVarLengthArray<char, 64> cell;
            for (const QByteArrayView part :
                 {QByteArrayView("Dalle "), start->bytes(r), QByteArrayView(" alle "), end->bytes(r)})
                cell.append(part.data(), part.size());
            while (!cell.isEmpty() && cell.back() == ' ')  // trimmed as a cell is: only blanks can end it
                cell.removeLast();
            return ExportFile::appendPlain(out, QByteArrayView(cell.data(), cell.size()));
        });
}

QList<ExportDescription::Column> slotColumns(const QString& name, const QString& header, const QString& fieldPrefix,
                                             int gridWidth, int fileWidth)
{
    QList<ExportDescription::Column> columns;
    for (int k = 1; k <= 10; ++k) {
        const QString nn = TextRules::two(k);
        const bool timesReadOnly = k == 4 || k == 5 || k == 7 || k == 10;
        const bool fieldReadOnly = k <= 7;
        columns.append({QStringLiteral("colOrario") + nn, QStringLiteral("Orario %1").arg(k), 150, timesReadOnly,
                        slotTimes(k), 200});
        columns.append(
            {name + nn, header.arg(k), gridWidth, fieldReadOnly, field((fieldPrefix + nn).toLatin1()), fileWidth});
    }
    return columns;
}
}

ExportWindow::ExportWindow(QDialog* form, ExportDescription description)
    : form_(form),
      d_(std::move(description)),
      model_(nullptr),
      grdRecords_(nullptr),
      panInfo_(new QLabel(form)),
      hints_(panInfo_)
{
    form->setObjectName(d_.formName);
    form->setWindowTitle(d_.caption);
    form->setWindowFlags(Qt::Dialog | Look::kWithoutCloseButton);
    form->setFixedSize(862, 560);
    Look::solid(form, kLightGrey);

    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(10, 10, 10, 10);
    auto* panel = new QWidget(form);
    panel->setObjectName(QStringLiteral("panContainer"));
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QWidget* band = createBand(panel);
    layout->addWidget(band);
    layout->addWidget(createGrid(panel), 1);
    QWidget* info = createStatusLine(panel);
    layout->addWidget(info);

    for (QWidget* w :
         {static_cast<QWidget*>(form), panel, static_cast<QWidget*>(grdRecords_), grdRecords_->viewport(), band, info})
        hints_.clearOver(w);

    // Each showing centres the window; the first fills it.
    WindowEvents::onShow(form, [this] { shown(); });
}

// The white band: the logo, the pointing hand and the three image buttons.
QWidget* ExportWindow::createBand(QWidget* panel)
{
    auto* band = new QWidget(panel);
    band->setObjectName(QStringLiteral("shpSfondo"));
    Look::solid(band, Qt::white);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(10, 6, 10, 6);
    bandLayout->addWidget(Look::picture(band, QStringLiteral("imgLogo"), Pictures::logo(48)));
    bandLayout->addStretch();
    bandLayout->addWidget(Look::picture(band, QStringLiteral("icoHand"), Pictures::pointingHand(40)));
    struct Button {
        const char* name;
        QIcon icon;
        const char* hint;
        std::function<void()> action;
    };
    const Button buttons[] = {
        {"cmdEsporta", QIcon(Pictures::spreadsheet(40)), "Esporta l'archivio in formato Microsoft Excel.",
         [this] { exportFile(); }},
        {"cmdGuida", Look::standard(QStyle::SP_DialogHelpButton),
         "Visualizza la pagina della guida sensibile al contesto.", [this] { help(); }},
        {"cmdEsci", Look::standard(QStyle::SP_DialogCloseButton), "Esci da questo ambiente di lavoro.",
         [this] { form_->accept(); }},
    };
    for (const Button& b : buttons) {
        const QString hint = QString::fromUtf8(b.hint);
        QToolButton* made = Look::imageButton(band, QString::fromLatin1(b.name), b.icon, hint, 40);
        hints_.hint(made, hint);
        bandLayout->addWidget(made);
        QObject::connect(made, &QToolButton::clicked, form_, b.action);
    }
    return band;
}

// A model over the archive's records, which works a cell out when it is
// shown: a large archive opens at once and takes little memory.
QTableView* ExportWindow::createGrid(QWidget* panel)
{
    model_ = new ExportModel(d_, form_);
    grdRecords_ = new QTableView(panel);
    grdRecords_->setModel(model_);
    grdRecords_->setObjectName(QStringLiteral("grdRecords"));
    grdRecords_->setAccessibleName(d_.caption.trimmed());
    grdRecords_->setAlternatingRowColors(true);
    grdRecords_->verticalHeader()->hide();
    grdRecords_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords_->verticalHeader()->setDefaultSectionSize(ExportModel::kRowHeight);
    grdRecords_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdRecords_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    GridFocus::tabLeaves(grdRecords_);
    grdRecords_->setColumnWidth(0, 60);
    for (int c = 0; c < d_.columns.size(); ++c)
        grdRecords_->setColumnWidth(c + 1, d_.columns.at(c).gridWidth);
    return grdRecords_;
}

// The slate-blue status line with panInfo.
QWidget* ExportWindow::createStatusLine(QWidget* panel)
{
    auto* info = new QWidget(panel);
    info->setObjectName(QStringLiteral("shpInfo"));
    Look::solid(info, kSlateBlue);
    auto* infoLayout = new QHBoxLayout(info);
    infoLayout->setContentsMargins(10, 4, 10, 4);
    panInfo_->setParent(info);
    panInfo_->setObjectName(QStringLiteral("panInfo"));
    panInfo_->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo_->setStyleSheet(QStringLiteral("color: white;"));
    panInfo_->setText(QStringLiteral("Esportazione archivio in Microsoft Excel."));
    infoLayout->addWidget(panInfo_);
    return info;
}

QString ExportWindow::filePath() const { return Program::path(d_.fileName); }

int ExportWindow::column(const QString& name) const
{
    if (name == QLatin1String("colNum"))
        return 0;
    for (int c = 0; c < d_.columns.size(); ++c)
        if (d_.columns.at(c).name == name)
            return c + 1;
    return -1;
}

void ExportWindow::shown()
{
    Look::centreOnScreen(form_);
    if (!filled_) {
        filled_ = true;
        fill();
    }
}

HelpTexts::Topic ExportWindow::helpTopic(const QString& title, const QString& firstParagraph)
{
    const QStringList paragraphs = {
        firstParagraph,
        QStringLiteral("Una volta aperta la finestra con la griglia dei dati, è sufficiente fare clic sull'icona del "
                       "foglio di calcolo: il file \".XLS\" viene creato subito con tutte le schede presenti in "
                       "archivio e, rispondendo sì alla domanda che segue, può essere aperto immediatamente."),
        QStringLiteral("A questo punto non resta che salvare il file sul disco con il nome che si preferisce."),
    };
    return {title, paragraphs, {}};
}

QString ExportWindow::askExport()
{
    return QStringLiteral(
        "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
        "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString ExportWindow::askOpen()
{
    return QStringLiteral(
        "Le schede in archivio sono state esportate con successo.\r\n\r\n"
        "Si vuole aprire il file di Excel?");
}

QString ExportWindow::failure()
{
    return Messages::joinSentences(QStringLiteral("Attenzione: il sistema non permette di esportare i dati."),
                                   QStringLiteral("Accertarsi che il file di Excel non sia già aperto."));
}

QString ExportWindow::diskFull()
{
    return Messages::joinSentences(QStringLiteral("Attenzione: il sistema non permette di esportare i dati."),
                                   QStringLiteral("Accertarsi che sul disco ci sia spazio sufficiente."));
}

void ExportWindow::fill()
{
    // A failure ends the fill without a message: the rows read so far stay,
    // and the export refuses to write them.
    archiveRead_ = false;
    try {
        model_->fill(d_.archivePath());
        archiveRead_ = true;
    } catch (const std::exception&) {  // an archive error, or no memory for the grid
    }
}

void ExportWindow::exportFile()
{
    // One export at a time: a press that reaches the button while one runs
    // (an assistive tool's, or one queued before the window was disabled)
    // does nothing.
    if (exporting_)
        return;
    const QScopedValueRollback<bool> exporting(exporting_, true);
    // Afterwards the focus is back in the grid, where the user works, also
    // when "Esporta" had it (reached from the grid and pressed by a key):
    // left there, a Return would ask for the export again.
    const auto focusBack = qScopeGuard([grid = QPointer<QTableView>(grdRecords_)] {
        if (grid)
            grid->setFocus();
    });

    // The export button takes no focus: a cell still being typed into would
    // otherwise be left out. Moving the current cell away and back commits it.
    if (QItemSelectionModel* selection = grdRecords_->selectionModel()) {
        const QModelIndex current = selection->currentIndex();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }

    // A grid that the archive could not fill would replace a good export
    // with empty or missing rows.
    if (!archiveRead_) {
        Messages::plain(form_, ArchiveMessages::accessError());
        return;
    }
    if (!Messages::question(form_, askExport()))
        return;

    bool written = false;
    bool lackedRoom = false;
    try {
        written = writeFile(lackedRoom);
    } catch (const std::exception&) {  // no memory for the file
    }
    if (!written) {
        Messages::plain(form_, lackedRoom ? diskFull() : failure());
        return;
    }

    if (!Messages::question(form_, askOpen()))
        return;
    TMisc::Open(QLatin1Char('"') + filePath() + QLatin1Char('"'));
}

bool ExportWindow::writeFile(bool& lackedRoom)
{
    // The file is written as it is made, straight from the grid's model: the
    // rows are converted in blocks on every core while the file takes the
    // blocks before them, never the whole file in memory.
    // The export can always be made again from the archive: a folder that
    // refuses new files but lets the file be rewritten still gets it.
    const int rows = model_->rowCount();
    const int cells = int(d_.columns.size());
    const int rowsPerBlock = model_->rowsPerBlock();
    const int blocks = (rows + rowsPerBlock - 1) / rowsPerBlock;

    // Till the end, the grid and the window take no edit and no input. The
    // progress shows also while the export waits for an earlier one that
    // another program holds (a spreadsheet that has it open), and the
    // window goes on painting meanwhile.
    const ExportModel::Reading reading(*model_);
    ExportProgress progress(form_, grdRecords_->parentWidget(), d_.caption, rows);
    WholeFileWriter file(filePath(), WholeFileWriter::InPlace);
    bool opened;
    {
        const ShownLockWait shown;
        opened = file.open();
    }
    if (!opened) {
        lackedRoom = file.lackedRoom();
        return false;
    }
    QList<ExportFile::Column> columns;
    for (const ExportDescription::Column& c : d_.columns)
        columns.append({c.header, c.fileWidth});
    if (!file.write(ExportFile::start(d_.worksheet, columns)))
        return false;

    const ExportModel& model = *model_;
    const bool converted = OrderedWork::run(
        blocks,
        [&model, rows, cells, rowsPerBlock](int block) {
            ExportModel::Reader reader(model);
            QByteArray bytes;
            bytes.reserve(ExportModel::kBlockBytes);
            const int first = block * rowsPerBlock;
            for (int r = first; r < std::min(rows, first + rowsPerBlock); ++r)
                ExportFile::appendRow(bytes, cells,
                                      [&reader, r](int c, QByteArray& out) { reader.appendCell(r, c + 1, out); });
            return bytes;
        },
        [&](int block, QByteArray& bytes) {
            if (!file.write(bytes))
                return false;
            progress.advance(std::min(rows, (block + 1) * rowsPerBlock));
            return true;
        });
    return converted && file.write(ExportFile::end()) && file.commit();
}

void ExportWindow::help() { TfrmGuida::open(form_, d_.help.title, HelpTexts::join(d_.help.paragraphs)); }
