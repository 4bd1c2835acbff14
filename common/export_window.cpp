#include "common/export_window.h"
#include "common/guida.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/program.h"
#include "base/window_events.h"
#include "base/textrules.h"
#include "common/archive_file.h"
#include "common/archive_messages.h"
#include "common/export_file.h"
#include "base/pictures.h"
#include "base/whole_file.h"
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {
const QColor kLightGrey(0xD3, 0xD3, 0xD3);
const QColor kSlateBlue(0x6A, 0x5A, 0xCD);
}

namespace ExportValues {
std::function<QString(const Record&)> field(const QByteArray& name)
{
    return [name](const Record& r) { return r.text(name.constData()); };
}

std::function<QString(const Record&)> slotTimes(int slot)
{
    const QByteArray start = ("Inizio" + TextRules::two(slot)).toLatin1();
    const QByteArray end = ("Fine" + TextRules::two(slot)).toLatin1();
    return [start, end](const Record& r) {
        return QStringLiteral("Dalle ") + r.text(start.constData()) + QStringLiteral(" alle ") + r.text(end.constData());
    };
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
        columns.append({name + nn, header.arg(k), gridWidth, fieldReadOnly, field((fieldPrefix + nn).toLatin1()), fileWidth});
    }
    return columns;
}
}

ExportWindow::ExportWindow(QDialog* form, ExportDescription description)
    : form_(form), d_(std::move(description)), grdRecords_(nullptr), panInfo_(new QLabel(form)), hints_(panInfo_)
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
    };
    const Button buttons[] = {
        {"cmdEsporta", QIcon(Pictures::spreadsheet(40)), "Esporta l'archivio in formato Microsoft Excel."},
        {"cmdGuida", Look::standard(QStyle::SP_DialogHelpButton), "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", Look::standard(QStyle::SP_DialogCloseButton), "Esci da questo ambiente di lavoro."},
    };
    QToolButton* made[3];
    for (int i = 0; i < 3; ++i) {
        const QString hint = QString::fromUtf8(buttons[i].hint);
        made[i] = Look::imageButton(band, QString::fromLatin1(buttons[i].name), buttons[i].icon, hint, 40);
        hints_.hint(made[i], hint);
        bandLayout->addWidget(made[i]);
    }
    layout->addWidget(band);

    grdRecords_ = new QTableWidget(kDesignRows, d_.columns.size() + 1, panel);
    grdRecords_->setObjectName(QStringLiteral("grdRecords"));
    grdRecords_->setAccessibleName(d_.caption.trimmed());
    grdRecords_->setAlternatingRowColors(true);
    grdRecords_->verticalHeader()->hide();
    grdRecords_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords_->verticalHeader()->setDefaultSectionSize(21);
    grdRecords_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdRecords_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    QStringList headers{QStringLiteral("N.")};
    grdRecords_->setColumnWidth(0, 60);
    for (int c = 0; c < d_.columns.size(); ++c) {
        headers << d_.columns.at(c).header;
        grdRecords_->setColumnWidth(c + 1, d_.columns.at(c).gridWidth);
    }
    grdRecords_->setHorizontalHeaderLabels(headers);
    setRows(kDesignRows);
    layout->addWidget(grdRecords_, 1);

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
    layout->addWidget(info);

    for (QWidget* w : {static_cast<QWidget*>(form), panel, static_cast<QWidget*>(grdRecords_), grdRecords_->viewport(), band, info})
        hints_.clearOver(w);

    // Each showing centres the window; the first fills it.
    WindowEvents::onShow(form, [this] { shown(); });

    QObject::connect(made[0], &QToolButton::clicked, form, [this] { exportFile(); });
    QObject::connect(made[1], &QToolButton::clicked, form, [this] { help(); });
    QObject::connect(made[2], &QToolButton::clicked, form, &QDialog::accept);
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

QStringList ExportWindow::commonHelpParagraphs()
{
    return {
        QStringLiteral("Una volta aperta la finestra con la griglia dei dati, è sufficiente fare clic sull'icona del "
                       "foglio di calcolo: il file \".XLS\" viene creato subito con tutte le schede presenti in "
                       "archivio e, rispondendo sì alla domanda che segue, può essere aperto immediatamente."),
        QStringLiteral("A questo punto non resta che salvare il file sul disco con il nome che si preferisce."),
    };
}

QString ExportWindow::askExport()
{
    return QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
                          "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString ExportWindow::askOpen()
{
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                          "Si vuole aprire il file di Excel?");
}

QString ExportWindow::failure()
{
    return Messages::joinSentences(QStringLiteral("Attenzione: il sistema non permette di esportare i dati."),
                                QStringLiteral("Accertarsi che il file di Excel non sia già aperto."));
}

void ExportWindow::setRows(int count)
{
    grdRecords_->setRowCount(count);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c <= d_.columns.size(); ++c) {
            auto* item = new QTableWidgetItem;
            const bool readOnly = c == 0 || d_.columns.at(c - 1).readOnly;
            item->setFlags(readOnly ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                    : Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
            grdRecords_->setItem(r, c, item);
        }
}

void ExportWindow::fill()
{
    // A failure ends the fill without a message: the rows read so far stay,
    // and the export refuses to write them.
    archiveRead_ = false;
    try {
        ArchiveFile file(d_.archivePath(), d_.schema->size());
        const qint64 count = file.count();
        if (count > std::numeric_limits<int>::max())
            throw ArchiveError("too many records for the grid");
        if (count > 0) {
            grdRecords_->setUpdatesEnabled(false);
            setRows(int(count));
            Record record(*d_.schema);
            for (int row = 0; row < count && !file.atEnd(); ++row) {
                file.readNext(record.bytes());
                grdRecords_->item(row, 0)->setText(QString::number(row + 1));
                for (int c = 0; c < d_.columns.size(); ++c)
                    grdRecords_->item(row, c + 1)->setText(d_.columns.at(c).value(record));
            }
            grdRecords_->setUpdatesEnabled(true);
        }
        file.close();
        archiveRead_ = true;
    } catch (const std::exception&) {  // an archive error, or no memory for the grid
        grdRecords_->setUpdatesEnabled(true);
    }
}

void ExportWindow::exportFile()
{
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
    try {
        QList<ExportFile::Column> columns;
        for (const ExportDescription::Column& c : d_.columns)
            columns.append({c.header, c.fileWidth});
        QList<QStringList> rows;
        rows.reserve(grdRecords_->rowCount());
        for (int r = 0; r < grdRecords_->rowCount(); ++r) {
            QStringList row;
            for (int c = 1; c <= d_.columns.size(); ++c) {
                const QTableWidgetItem* item = grdRecords_->item(r, c);
                row.append(item ? item->text() : QString());
            }
            rows.append(row);
        }
        // The export can always be made again from the archive: a folder that
        // refuses new files but lets the file be rewritten still gets it.
        written = WholeFile::replace(filePath(), ExportFile::build(d_.worksheet, columns, rows),
                                     WholeFileWriter::InPlace);
    } catch (const std::exception&) {  // no memory for the file
    }
    if (!written) {
        Messages::plain(form_, failure());
        return;
    }

    if (!Messages::question(form_, askOpen()))
        return;
    TMisc::Open(QLatin1Char('"') + filePath() + QLatin1Char('"'));
}

void ExportWindow::help()
{
    TfrmGuida::open(form_, d_.helpTitle, d_.helpParagraphs.join(QStringLiteral("\r\n\r\n")));
}
