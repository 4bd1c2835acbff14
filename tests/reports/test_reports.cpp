#include "base/messages.h"
#include "base/program.h"
#include "base/textrules.h"
#include "reports/list_report.h"
#include "reports/memo_tables.h"
#include "reports/record_print.h"
#include "reports/report_printer.h"
#include "reports/report_templates.h"
#include "support/testsupport.h"
#include "timetables/stampa_orario.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
using TestSupport::PdfInfo;
using TestSupport::pdfInfo;
using TestSupport::pdfText;

QString slot(int k) { return TextRules::two(k); }

// The timetable editor as the print dialog sees it: a window with its edits.
std::unique_ptr<QWidget> timetableEditor()
{
    auto editor = std::make_unique<QWidget>();
    QStringList names{QStringLiteral("txtNome"), QStringLiteral("txtPeriodo"), QStringLiteral("txtSede"),
                      QStringLiteral("txtDisposizioni"), QStringLiteral("txtAnnotazioni")};
    for (int k = 1; k <= 12; ++k)
        names << QStringLiteral("txtInizio") + slot(k) << QStringLiteral("txtFine") + slot(k)
              << QStringLiteral("txtAttivita") + slot(k);
    for (const QString& name : names)
        (new QLineEdit(editor.get()))->setObjectName(name);
    return editor;
}

void type(QWidget* editor, const QString& name, const QString& text)
{
    editor->findChild<QLineEdit*>(name)->setText(text);
}

// Runs the dialog modally as the editor does, pressing one of its buttons.
void runPressing(QDialog& dialog, const QString& button)
{
    TestSupport::onNextModal([button](QWidget* w) {
        QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
        if (w->isVisible())  // a failed print keeps it open: leave it the user's way
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
    });
    dialog.exec();
}

// "INIZIO parola parola ... FINE", exactly the given length.
QString longText(int length)
{
    QString s = QStringLiteral("INIZIO");
    while (s.size() < length - 5)
        s += QStringLiteral(" parola");
    s.truncate(length - 5);
    return s + QStringLiteral(" FINE");
}

// The preview form of the one-record dialog on the timetable sheet.
struct PreviewWindow {
    explicit PreviewWindow(QWidget* editor)
        : window(editor),
          dialog(&window,
                 {RecordPrint::Form::Preview, ReportTemplates::orarioDiLavoro(), TfrmStampaOrario::memoTable()})
    {
    }
    QDialog window;
    RecordPrint dialog;

    // Presses "Anteprima" and hands Qt's preview window, once shown, to `inPreview`.
    void run(QObject* context, const std::function<void(QPrintPreviewDialog*)>& inPreview)
    {
        auto* watch = new QTimer(context);
        watch->setInterval(10);
        QObject::connect(watch, &QTimer::timeout, context, [watch, inPreview] {
            if (auto* shown = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                watch->stop();
                inPreview(shown);
            }
        });
        TestSupport::onNextModal([watch](QWidget* w) {
            watch->start();
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
        });
        window.exec();
    }
};
}

class TestReports : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString pdf_;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
    }

    void init()
    {
        Program::setTodayForTests(QDate(2025, 3, 5));
        RecordPrint::setTimeForTests(QTime(14, 7, 9));
        pdf_ = dir_.filePath(QStringLiteral("stampa.pdf"));
        QFile::remove(pdf_);
        ReportPrinter::setPdfOutputForTests(pdf_);
        Messages::startRecording();
    }

    void cleanup() { TestSupport::resetSeams(); }

    void everyTextOfBothFormsFitsOnItsLine_data()
    {
        // clang-format off
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("width");
        QTest::newRow("print") << false << " Stampa scheda" << "Stampa" << 364;
        QTest::newRow("preview") << true << " Anteprima di stampa" << "Mostra anteprima" << 364;
        QTest::newRow("narrow preview") << true << " Anteprima di stampa" << "Mostra anteprima" << 348;
        // clang-format on
    }

    void everyTextOfBothFormsFitsOnItsLine()
    {
        QFETCH(bool, preview);
        QFETCH(QString, caption);
        QFETCH(QString, button);
        QFETCH(int, width);
        auto editor = timetableEditor();
        std::unique_ptr<QDialog> owned;
        std::unique_ptr<RecordPrint> previewDialog;
        if (preview) {
            owned = std::make_unique<QDialog>(editor.get());
            previewDialog =
                std::make_unique<RecordPrint>(owned.get(), RecordPrint::Setup{RecordPrint::Form::Preview,
                                                                              ReportTemplates::orarioDiLavoro(),
                                                                              {},
                                                                              QPageLayout::Landscape,
                                                                              QSize(width, 287)});
        } else {
            owned = std::make_unique<TfrmStampaOrario>(editor.get());
        }
        QDialog* window = owned.get();
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), QSize(width, 287));
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("btnStampa"))->text(), button);
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->text(), QStringLiteral("Annulla"));
        const QList<QLabel*> labels = window->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lbl")));
        QCOMPARE(labels.size(), 8);
        for (QLabel* l : labels) {
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
            QVERIFY(l->geometry().right() < l->parentWidget()->width());
        }
    }

    void timetablePrintsEveryValueOnOneLandscapePage()
    {
        auto editor = timetableEditor();
        QStringList values{QStringLiteral("Turno estivo mattina"), QStringLiteral("01/06/2025 - 31/08/2025"),
                           QStringLiteral("Piscina comunale"), QStringLiteral("Presentarsi dieci minuti prima"),
                           QStringLiteral("Portare il tesserino")};
        const QStringList head{QStringLiteral("txtNome"), QStringLiteral("txtPeriodo"), QStringLiteral("txtSede"),
                               QStringLiteral("txtDisposizioni"), QStringLiteral("txtAnnotazioni")};
        for (int i = 0; i < head.size(); ++i)
            type(editor.get(), head.at(i), values.at(i));
        for (int k = 1; k <= 12; ++k) {
            const QString start = QStringLiteral("%1:05").arg(k + 6, 2, 10, QLatin1Char('0'));
            const QString end = QStringLiteral("%1:55").arg(k + 6, 2, 10, QLatin1Char('0'));
            const QString activity = QStringLiteral("Attività di sorveglianza %1").arg(slot(k));
            type(editor.get(), QStringLiteral("txtInizio") + slot(k), start);
            type(editor.get(), QStringLiteral("txtFine") + slot(k), end);
            type(editor.get(), QStringLiteral("txtAttivita") + slot(k), activity);
            values << start << end << activity;
        }

        TfrmStampaOrario window(editor.get());
        runPressing(window, QStringLiteral("btnStampa"));

        QVERIFY(!window.isVisible());
        QVERIFY(Messages::shown().isEmpty());
        const PdfInfo info = pdfInfo(pdf_);
        QCOMPARE(info.pages, 1);
        QVERIFY2(qAbs(info.size.width() - 842) < 1 && qAbs(info.size.height() - 595) < 1, "A4 landscape");
        const QString text = pdfText(pdf_);
        values << QStringLiteral("DALLE ORE") << QStringLiteral("ALLE ORE") << QStringLiteral("ATTIVITA' DA SVOLGERE")
               << QStringLiteral("PERIODO VALIDITA'") << QStringLiteral("SEDE OPERATIVA")
               << QStringLiteral("DISPOSIZIONI ORGANIZZATIVE") << QStringLiteral("ANNOTAZIONI")
               << QStringLiteral("FIRMA DEL RESPONSABILE:")
               << QStringLiteral("Stampa eseguita in data 05/03/2025 alle ore 14:07:09");
        for (const QString& v : values)
            QVERIFY2(text.contains(v), qPrintable(v));
        // Each activity in its own row, in slot order.
        for (int k = 1; k < 12; ++k)
            QVERIFY(text.indexOf(QStringLiteral("sorveglianza ") + slot(k))
                    < text.indexOf(QStringLiteral("sorveglianza ") + slot(k + 1)));
        QVERIFY(!text.contains(QStringLiteral("NOME TURNO")));
        QVERIFY(!text.contains(QStringLiteral("Data e ora stampa")));
    }

    void valuesPrintTrimmedPlainAndCutToTheirBox_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("memoText");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        QTest::newRow("blanks around")
            << "txtSede" << "   Piscina comunale \t " << "titSede" << "Piscina comunale"
            << QStringList{"Piscina comunale"} << QStringList{};
        QTest::newRow("blank value") << "txtNome" << "    " << "titNome" << "" << QStringList{"DALLE ORE"}
                                     << QStringList{"NOME TURNO"};
        QTest::newRow("markup is text") << "txtNome" << "<b>Rossi</b> & [DATE]" << "titNome"
                                        << "<b>Rossi</b> & [DATE]" << QStringList{"<b>Rossi</b> & [DATE]"}
                                        << QStringList{};
        QTest::newRow("250-character activity") << "txtAttivita01" << longText(250) << "titAttivita01"
                                                << longText(250) << QStringList{"INIZIO parola"}
                                                << QStringList{"FINE"};
        QTest::newRow("250-character instructions") << "txtDisposizioni" << longText(250) << "titDisposizioni"
                                                     << longText(250) << QStringList{"INIZIO parola"}
                                                     << QStringList{"FINE"};
        QTest::newRow("end time wider than its column")
            << "txtFine01" << "INIZIO 1234567890123456789 FINE" << "titFine01" << "INIZIO 1234567890123456789 FINE"
            << QStringList{"12345"} << QStringList{"INIZIO", "FINE"};
        QTest::newRow("250-character name, centred") << "txtNome" << longText(250) << "titNome" << longText(250)
                                                     << QStringList{"parola parola"}
                                                     << QStringList{"INIZIO", "FINE"};
        // clang-format on
    }

    void valuesPrintTrimmedPlainAndCutToTheirBox()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, memo);
        QFETCH(QString, memoText);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        auto editor = timetableEditor();
        type(editor.get(), control, typed);
        type(editor.get(), QStringLiteral("txtAttivita02"), QStringLiteral("Riga successiva"));

        TfrmStampaOrario window(editor.get());
        runPressing(window, QStringLiteral("btnStampa"));

        QCOMPARE(window.dialog.repDocumento.findObject(memo)->text(), memoText);
        QCOMPARE(editor->findChild<QLineEdit*>(control)->text(), typed);
        QCOMPARE(pdfInfo(pdf_).pages, 1);
        const QString text = pdfText(pdf_);
        QVERIFY(text.contains(QStringLiteral("Riga successiva")));
        QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 05/03/2025")));
        for (const QString& s : shown)
            QVERIFY2(text.contains(s), qPrintable(s));
        for (const QString& s : notShown)
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    void nothingPrintsWhenTheUserCancels_data()
    {
        // clang-format off
        QTest::addColumn<bool>("printDialogCancelled");
        QTest::newRow("Annulla") << false;
        QTest::newRow("print dialog cancelled") << true;
        // clang-format on
    }

    void nothingPrintsWhenTheUserCancels()
    {
        QFETCH(bool, printDialogCancelled);
        bool asked = false;
        ReportPrinter::setPrintDialogForTests([&asked](QPrinter&, QWidget*) {
            asked = true;
            return false;
        });
        auto editor = timetableEditor();
        type(editor.get(), QStringLiteral("txtNome"), QStringLiteral("Turno serale"));

        TfrmStampaOrario window(editor.get());
        runPressing(window, printDialogCancelled ? QStringLiteral("btnStampa") : QStringLiteral("btnAnnulla"));

        QCOMPARE(asked, printDialogCancelled);
        QVERIFY(!window.isVisible());
        QVERIFY(!QFile::exists(pdf_));
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("txtNome"))->text(), QStringLiteral("Turno serale"));
    }

    void aFailedPrintIsReportedAndTheDialogStaysOpen()
    {
        ReportPrinter::setPdfOutputForTests(dir_.filePath(QStringLiteral("no/such/folder/stampa.pdf")));
        auto editor = timetableEditor();
        TfrmStampaOrario window(editor.get());
        bool stayedOpen = false;
        TestSupport::onNextModal([&stayedOpen](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
            stayedOpen = w->isVisible();
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
        });
        window.exec();

        QVERIFY(stayedOpen);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().first().kind, Messages::Kind::Error);
        QVERIFY(Messages::shown().first().text.startsWith(QStringLiteral("Attenzione: ")));
    }

    void thePreviewShowsThePageThatPrints()
    {
        const QString previewPdf = dir_.filePath(QStringLiteral("anteprima.pdf"));
        int previewPages = 0;
        ReportPrinter::setPreviewForTests([&](const Report& report, QWidget*) {
            previewPages = report.preparedPageCount();
            ReportPrinter::printToPdf(report, previewPdf);
        });
        auto editor = timetableEditor();
        type(editor.get(), QStringLiteral("txtNome"), QStringLiteral("Turno notturno"));
        type(editor.get(), QStringLiteral("txtAttivita12"), QStringLiteral("Chiusura impianto"));

        PreviewWindow preview(editor.get());
        runPressing(preview.window, QStringLiteral("btnStampa"));
        QVERIFY(!preview.window.isVisible());
        QVERIFY(!QFile::exists(pdf_));
        QCOMPARE(previewPages, 1);

        TfrmStampaOrario print(editor.get());
        runPressing(print, QStringLiteral("btnStampa"));
        const QString previewed = pdfText(previewPdf);
        QVERIFY(previewed.contains(QStringLiteral("Chiusura impianto")));
        QCOMPARE(previewed, pdfText(pdf_));
    }

    void thePreviewWindowOffersPrintZoomPagesAndClose()
    {
        auto editor = timetableEditor();
        type(editor.get(), QStringLiteral("txtNome"), QStringLiteral("Turno notturno"));
        PreviewWindow preview(editor.get());
        int pages = -1;
        bool maximised = false;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        QStringList visible;
        preview.run(this, [&](QPrintPreviewDialog* shown) {
            pages = shown->findChild<QPrintPreviewWidget*>()->pageCount();
            maximised = shown->windowState() & Qt::WindowMaximized;
            zoom = shown->findChild<QPrintPreviewWidget*>()->zoomMode();
            for (QAction* a : shown->findChild<QToolBar*>()->actions())
                if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty())
                    visible << a->text();
            for (QAction* a : shown->findChild<QToolBar*>()->actions())
                if (a->text() == QStringLiteral("Chiudi"))
                    a->trigger();
        });

        QCOMPARE(pages, 1);
        // Readable as it opens: the whole screen, the whole page.
        QVERIFY(maximised);
        QCOMPARE(zoom, QPrintPreviewWidget::FitInView);
        for (const char* wanted :
             {"Stampa", "Ingrandisci", "Riduci", "Pagina successiva", "Ultima pagina", "Schermo intero", "Chiudi"})
            QVERIFY2(visible.contains(QLatin1String(wanted)), wanted);
        for (const char* unwanted : {"Portrait", "Landscape", "Page setup"})
            QVERIFY2(!visible.contains(QLatin1String(unwanted)), unwanted);
        QVERIFY(!preview.window.isVisible());
        QVERIFY(!QFile::exists(pdf_));
    }

    // The preview opens with the focus on its first tool; Tab reaches every
    // tool of the bar, the zoom, the page number and the page, each named,
    // and Space on "Chiudi" closes it.
    void thePreviewWindowIsReachedByKeys()
    {
        auto editor = timetableEditor();
        PreviewWindow preview(editor.get());
        QString first, zoom;
        QStringList stops;
        int tools = 0, reached = 0;
        bool closedByKeys = false;
        const auto nameOf = [](QWidget* w) {
            return w ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name) : QStringLiteral("(nessuno)");
        };
        preview.run(this, [&](QPrintPreviewDialog* shown) {
            // The bar laid out at the window's full width, no tool left in
            // its overflow menu. Keys go to the window's focus, active or
            // not: the dialog under it may take the activation back.
            QToolBar* bar = shown->findChild<QToolBar*>();
            (void)QTest::qWaitFor([bar] {
                for (QAction* a : bar->actions())
                    if (a->isVisible() && bar->widgetForAction(a) && !bar->widgetForAction(a)->isVisible())
                        return false;
                return true;
            });
            zoom = nameOf(shown->findChild<QComboBox*>()->lineEdit());
            QWidget* start = shown->focusWidget();
            first = nameOf(start);
            QList<QWidget*> seen;
            for (QWidget* f = start; f && !seen.contains(f) && seen.size() < 40; f = shown->focusWidget()) {
                seen << f;
                stops << nameOf(f);
                QTest::keyClick(f, Qt::Key_Tab);
            }
            for (QToolButton* b : bar->findChildren<QToolButton*>()) {
                if (!b->isVisibleTo(shown) || !b->isEnabled() || b->defaultAction() == nullptr)
                    continue;  // the page arrows of a one-page document are off
                ++tools;
                reached += seen.contains(b) ? 1 : 0;
            }
            for (int i = 0; i < 40 && nameOf(shown->focusWidget()) != QLatin1String("Chiudi"); ++i)
                QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
            if (nameOf(shown->focusWidget()) == QLatin1String("Chiudi"))
                QTest::keyClick(shown->focusWidget(), Qt::Key_Space);
            closedByKeys = !shown->isVisible();
            if (!closedByKeys)
                shown->close();  // fail below, not hang here
        });

        QCOMPARE(first, QStringLiteral("Adatta alla larghezza"));
        QVERIFY2(tools >= 9, qPrintable(QString::number(tools)));
        QVERIFY2(reached == tools, qPrintable(stops.join(QLatin1String(", "))));
        QCOMPARE(zoom, QStringLiteral("Zoom"));
        for (const char* named : {"Pagina", "Pagine in anteprima", "Stampa", "Chiudi"})
            QVERIFY2(stops.contains(QLatin1String(named)), named);
        for (const QString& stop : stops)
            QVERIFY2(!stop.trimmed().isEmpty(), qPrintable(stops.join(QLatin1String(", "))));
        QVERIFY(closedByKeys);
    }

    void everyOneRecordSheetHoldsItsValuesOnOnePage_data()
    {
        // clang-format off
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("timetable") << 0 << false;
        QTest::newRow("daily table") << 1 << false;
        QTest::newRow("weekly table") << 2 << false;
        QTest::newRow("worker card") << 3 << true;
        // clang-format on
    }

    void everyOneRecordSheetHoldsItsValuesOnOnePage()
    {
        QFETCH(int, sheet);
        QFETCH(bool, portrait);
        const Report templates[] = {ReportTemplates::orarioDiLavoro(), ReportTemplates::turnoDiLavoro(),
                                    ReportTemplates::turnoSettimanale(), ReportTemplates::schedaLavoratore()};
        const QList<MemoSource> tables[] = {MemoTables::orario(), MemoTables::turno(), MemoTables::settimanale(),
                                            MemoTables::lavoratore()};
        // An editor with every control the table reads, each holding its own value.
        QWidget editor;
        QStringList values;
        const QRegularExpression control(QStringLiteral("\\{(\\w+)\\}"));
        for (const MemoSource& m : tables[sheet]) {
            QVERIFY2(templates[sheet].findObject(m.memo), qPrintable(m.memo));
            for (const auto& match : control.globalMatch(m.pattern)) {
                auto* edit = new QLineEdit(&editor);
                edit->setObjectName(match.captured(1));
                values << QStringLiteral("V%1").arg(values.size() + 1, 3, 10, QLatin1Char('0'));
                edit->setText(QStringLiteral("  ") + values.last());
            }
        }
        QDialog window(&editor);
        RecordPrint dialog(&window, {RecordPrint::Form::Print, templates[sheet], tables[sheet],
                                     portrait ? QPageLayout::Portrait : QPageLayout::Landscape});
        runPressing(window, QStringLiteral("btnStampa"));

        const PdfInfo info = pdfInfo(pdf_);
        QCOMPARE(info.pages, 1);
        QCOMPARE(info.size.width() < info.size.height(), portrait);
        const QString text = pdfText(pdf_);
        for (const QString& v : values)
            QVERIFY2(text.contains(v), qPrintable(v));
        QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 05/03/2025 alle ore 14:07:09")));
        for (const char* design : {"NOME TURNO", "GG/MM/AAAA", "Data e ora stampa"})
            QVERIFY2(!text.contains(QLatin1String(design)), design);
    }

    void aListFlowsOverPagesBetweenTitleAndFooter_data()
    {
        // clang-format off
        QTest::addColumn<int>("count");
        QTest::newRow("empty list") << 0;
        QTest::newRow("100 lines") << 100;
        // clang-format on
    }

    void aListFlowsOverPagesBetweenTitleAndFooter()
    {
        QFETCH(int, count);
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("RIGA%1 Turno                    Periodo: estate 2025")
                         .arg(i, 3, 10, QLatin1Char('0'));
        const QString title = QStringLiteral("Riepilogo orari di lavoro");
        const QString footer = QStringLiteral("Stampa eseguita in data 05/03/2025");

        QVERIFY(ListReport::print(nullptr, title, lines));

        const PdfInfo info = pdfInfo(pdf_);
        QVERIFY2(qAbs(info.size.width() - 842) < 1 && qAbs(info.size.height() - 595) < 1, "A4 landscape");
        if (count == 0)
            QCOMPARE(info.pages, 1);
        else
            QVERIFY(info.pages > 1);
        QString all;
        for (int page = 1; page <= info.pages; ++page) {
            const QString text = pdfText(pdf_, page);
            QCOMPARE(text.contains(title), page == 1);
            QCOMPARE(text.contains(footer), page == info.pages);
            if (page == info.pages && count > 0)
                QVERIFY(text.indexOf(QStringLiteral("RIGA%1").arg(count)) < text.indexOf(footer));
            all += text;
        }
        // The text extraction widens runs of blanks; compare words only.
        all = all.simplified();
        QCOMPARE(all.count(QStringLiteral("RIGA")), count);
        qsizetype at = -1;
        for (const QString& line : lines) {
            const qsizetype next = all.indexOf(line.simplified());
            QVERIFY2(next > at, qPrintable(line));
            at = next;
        }
    }
};

QTEST_MAIN(TestReports)
#include "test_reports.moc"
