/*
 * Sends a prepared report to a printer, the preview window or a PDF file. The report must already
 * be prepared: every path reads its prepared layout, and print also reads its page count. For both
 * print and preview, setUp first gives a high-resolution QPrinter the default printer, the
 * document name and the report's sheet. print then asks the user, or a test override, and draws
 * through renderTo. preview hands the drawing to the preview's paintRequested signal and reshapes
 * Qt's window in a fixed order: fitToScreen, trimPreview, reachByKeys. The two overrides live in
 * function-local statics that a test reset empties.
 */
#include "reports/report_printer.h"

#include "base/modal_dialog.h"
#include "base/test_seams.h"
#include "base/window_events.h"
#include "reports/report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QHash>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace ReportPrinter {
namespace {
// Function-local statics exist on first use, so resetOverrides below can reach them whatever order
// the namespace-scope objects are built in.
PrintDialogFunction& dialogOverride()
{
    static PrintDialogFunction f;
    return f;
}
PreviewFunction& previewOverride()
{
    static PreviewFunction f;
    return f;
}
// The lambda empties both overrides, and an empty function makes print and preview take their
// normal paths again.
const TestSeams::Reset resetOverrides([] {
    dialogOverride() = nullptr;
    previewOverride() = nullptr;
});

void setUp(QPrinter& printer, const Report& report)
{
    // Without a default printer, whatever printer Qt picks stays selected.
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (!defaultPrinter.isNull())
        printer.setPrinterName(defaultPrinter.printerName());
    printer.setDocName(report.name());
    // Set before the dialog opens, so the dialog starts on the report's paper, orientation and
    // margins.
    printer.setPageLayout(report.preparedLayout());
}

bool askUser(QPrinter& printer, QWidget* parent, int pageCount)
{
    ModalDialog<QPrintDialog> dialog(&printer, parent);
    // std::max keeps the range valid when nothing was laid out: 0 pages still gives 1..1.
    dialog->setMinMax(1, std::max(1, pageCount));
    return dialog.exec() == QDialog::Accepted;
}

bool renderTo(const Report& report, QPrinter* printer)
{
    // fromPage and toPage are the 1-based bounds the user typed. Any other range goes to render
    // with 0..0, which means all sheets.
    if (printer->printRange() == QPrinter::PageRange)
        return report.render(printer, printer->fromPage(), printer->toPage());
    return report.render(printer);
}

// A text of Qt's preview window, as Qt shows it.
QString qtText(const char* text) { return QCoreApplication::translate("QPrintPreviewDialog", text); }

// The preview offers print, zoom, full screen, page navigation and close;
// the sheet is the report's, so orientation and page setup are left out.
void trimPreview(QPrintPreviewDialog& dialog)
{
    // Compared through qtText, because Qt's action texts are already translated in the
    // QPrintPreviewDialog context; raw English would miss them under a translation.
    const QStringList hidden = {qtText("Portrait"), qtText("Landscape"), qtText("Page setup"),
                                qtText("Show facing pages")};
    // Keyed on Qt's own (translated) texts; the values replace them on the buttons.
    const QHash<QString, QString> italian = {
        {qtText("Fit width"), QStringLiteral("Adatta alla larghezza")},
        {qtText("Fit page"), QStringLiteral("Adatta alla pagina")},
        {qtText("Zoom in"), QStringLiteral("Ingrandisci")},
        {qtText("Zoom out"), QStringLiteral("Riduci")},
        {qtText("First page"), QStringLiteral("Prima pagina")},
        {qtText("Previous page"), QStringLiteral("Pagina precedente")},
        {qtText("Next page"), QStringLiteral("Pagina successiva")},
        {qtText("Last page"), QStringLiteral("Ultima pagina")},
        {qtText("Show single page"), QStringLiteral("Pagina singola")},
        {qtText("Show overview of all pages"), QStringLiteral("Miniature di tutte le pagine")},
        {qtText("Print"), QStringLiteral("Stampa")},
    };
    // Without a tool bar, the window keeps Qt's defaults.
    QToolBar* toolbar = dialog.findChild<QToolBar*>();
    if (!toolbar)
        return;
    const QList<QAction*> actions = toolbar->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions.at(i);
        if (hidden.contains(a->text())) {
            a->setVisible(false);
            // The separator that closed the hidden group goes too.
            if (i + 1 < actions.size() && actions.at(i + 1)->isSeparator() && a->text() == qtText("Landscape"))
                actions.at(i + 1)->setVisible(false);
        } else if (italian.contains(a->text())) {
            // Renaming is why fitToScreen, which looks for Qt's "Fit page" text, must run before
            // this function.
            a->setText(italian.value(a->text()));
        }
    }
    toolbar->addSeparator();
    QAction* fullScreen = toolbar->addAction(QApplication::style()->standardIcon(QStyle::SP_TitleBarMaxButton),
                                             QStringLiteral("Schermo intero"));
    fullScreen->setObjectName(QStringLiteral("actSchermoIntero"));
    fullScreen->setCheckable(true);
    // The lambda holds the dialog by reference. The dialog is also the connection's context, so
    // the connection dies with it. Only the full-screen flag is toggled, so maximized and other
    // state bits survive.
    QObject::connect(fullScreen, &QAction::toggled, &dialog, [&dialog](bool on) {
        dialog.setWindowState(on ? dialog.windowState() | Qt::WindowFullScreen
                                 : dialog.windowState() & ~Qt::WindowFullScreen);
    });
    QAction* close =
        toolbar->addAction(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Chiudi"));
    close->setObjectName(QStringLiteral("actChiudi"));
    QObject::connect(close, &QAction::triggered, &dialog, &QDialog::close);
}

// Qt leaves the tool bar's buttons out of the Tab order and the zoom, the
// page number and the page without names: every control is reached by Tab
// in the bar's order, then the page, and the first button has the focus as
// the window opens.
void reachByKeys(QPrintPreviewDialog& dialog)
{
    QToolBar* toolbar = dialog.findChild<QToolBar*>();
    if (!toolbar)
        return;
    QList<QWidget*> order;
    // Hidden actions are skipped, so this must run after trimPreview, or the hidden orientation
    // and setup buttons would join the Tab chain.
    for (QAction* a : toolbar->actions()) {
        QWidget* w = toolbar->widgetForAction(a);
        if (!w || !a->isVisible() || a->isSeparator())
            continue;
        if (qobject_cast<QToolButton*>(w)) {
            // TabFocus only: the buttons take focus from the keyboard but not from a mouse click.
            w->setFocusPolicy(Qt::TabFocus);
            order << w;
        } else if (auto* zoom = qobject_cast<QComboBox*>(w)) {
            zoom->setAccessibleName(QStringLiteral("Zoom"));
            if (zoom->lineEdit())
                zoom->lineEdit()->setAccessibleName(zoom->accessibleName());
            order << zoom;
        } else if (auto* page = w->findChild<QLineEdit*>()) {
            page->setAccessibleName(QStringLiteral("Pagina"));
            order << page;
        }
    }
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
        // The page views come last, after every tool bar control.
        for (QGraphicsView* pages : preview->findChildren<QGraphicsView*>()) {
            pages->setAccessibleName(QStringLiteral("Pagine in anteprima"));
            order << pages;
        }
    }
    // Pairs are chained in turn, so Tab follows the list: a→b, b→c, and so on.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
    if (order.isEmpty())
        return;
    // Qt gives the page the focus as the window shows.
    QWidget* first = order.first();
    WindowEvents::onShow(&dialog, [first] { first->setFocus(Qt::OtherFocusReason); });
}

// The preview fills the screen with the whole page fitted to it, readable
// at once, as the user's "fit page" would (before trimPreview names it anew).
void fitToScreen(QPrintPreviewDialog& dialog)
{
    // Fit page is triggered only when it is not already checked, so an already-fitted view is left
    // as it is.
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    if (QToolBar* toolbar = dialog.findChild<QToolBar*>())
        for (QAction* a : toolbar->actions())
            if (a->text() == qtText("Fit page") && !a->isChecked())
                a->trigger();
}
}

Result print(const Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, report);
    // A test override receives the printer after setUp, so it sees the report's sheet, and it
    // decides instead of the dialog.
    const bool go =
        dialogOverride() ? dialogOverride()(printer, parent) : askUser(printer, parent, report.preparedPageCount());
    if (!go)
        return Result::Cancelled;
    // The sheet is the report's, whatever the dialog left: only the paper
    // size may have been changed by the user.
    printer.setPageOrientation(report.preparedLayout().orientation());
    printer.setPageMargins(report.preparedLayout().margins(), report.preparedLayout().units());
    return renderTo(report, &printer) ? Result::Printed : Result::Failed;
}

void preview(const Report& report, QWidget* parent)
{
    // An override replaces the whole window: no printer is set up and nothing is drawn here.
    if (previewOverride()) {
        previewOverride()(report, parent);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, report);
    ModalDialog<QPrintPreviewDialog> dialog(&printer, parent);
    dialog->setObjectName(QStringLiteral("frmAnteprima"));
    dialog->setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    // The report is held by reference. This is valid because the dialog only runs inside exec
    // below, while report is alive. A failed render is not reported to the user here.
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [&report](QPrinter* p) { renderTo(report, p); });
    // Order matters: Fit page is found before trimPreview renames it, and reachByKeys sees only
    // the actions trimPreview left visible.
    fitToScreen(*dialog);
    trimPreview(*dialog);
    reachByKeys(*dialog);
    dialog.exec();
}

QString failureText() { return QStringLiteral("Attenzione: non è stato possibile eseguire la stampa."); }

bool printToPdf(const Report& report, const QString& path)
{
    QPdfWriter writer(path);
    // 1200 dots per inch; drawObject works in device dots per millimetre, so the same layout comes
    // out at this finer resolution.
    writer.setResolution(1200);
    writer.setTitle(report.name());
    writer.setCreator(QStringLiteral("Kalvenor"));
    // The layout must be set before render, which draws on the device's already-set sheet.
    writer.setPageLayout(report.preparedLayout());
    return report.render(&writer);
}

void setPrintDialogForTests(PrintDialogFunction dialog) { dialogOverride() = std::move(dialog); }

void setPdfOutputForTests(const QString& path)
{
    // An empty path clears the dialog override, exactly as setPrintDialogForTests with an empty
    // function would.
    if (path.isEmpty()) {
        dialogOverride() = nullptr;
        return;
    }
    // The path is copied into the lambda. The lambda always returns true, so under this seam print
    // never cancels and every print writes the file.
    dialogOverride() = [path](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

void setPreviewForTests(PreviewFunction preview) { previewOverride() = std::move(preview); }
}
