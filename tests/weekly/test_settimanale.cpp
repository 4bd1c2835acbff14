#include "app/avvio.h"
#include "app/menu_registro.h"
#include "app/windows.h"
#include "base/control_text.h"
#include "base/messages.h"
#include "base/program.h"
#include "common/controls/input_guard.h"
#include "common/records/archive_file.h"
#include "common/records/archive_messages.h"
#include "common/records/record.h"
#include "reports/record_print.h"
#include "reports/report_printer.h"
#include "support/testsupport.h"
#include "timetables/orari_record.h"
#include "weekly/settimanale.h"
#include "weekly/settimanale_record.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {
QLineEdit* edit(const QString& name) { return frmSettimanale->findChild<QLineEdit*>(name); }
QLineEdit* edit(const char* name) { return edit(QString::fromLatin1(name)); }
QLabel* label(const char* name) { return frmSettimanale->findChild<QLabel*>(QString::fromLatin1(name)); }
QToolButton* button(const char* name) { return frmSettimanale->findChild<QToolButton*>(QString::fromLatin1(name)); }
QString position() { return label("lblPosizione")->text(); }
QWidget* focused() { return frmSettimanale->focusWidget(); }

Record recordAt(const QString& path, int n) { return TestSupport::readRecord(path, TSchedaSettimanale, n); }
void openYear(const QString& year) { TestSupport::openYear(year, true); }

void appendTable(const QString& path, const char* name, const char* start, const char* end, const char* notes = "")
{
    TestSupport::appendRecords(path, TSchedaSettimanale,
                               {{{"Nome", name},
                                 {"DataInizio", start},
                                 {"DataFine", end},
                                 {"Sede", QStringLiteral("Sede di ") + QLatin1String(name)},
                                 {"Annotazioni", notes},
                                 {"Gio04", QStringLiteral("Turnista di ") + QLatin1String(start)}}});
}

// Double-clicks the list line that starts with the text, in the list window up.
void pickLine(QWidget* window, const QString& start)
{
    auto* list = window->findChild<QListWidget*>(QStringLiteral("lstRecords"));
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start))
            return TestSupport::doubleClickRow(list, i);
    QFAIL(qPrintable(QStringLiteral("no line starts with ") + start));
}
}

class TestSettimanale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup()
    {
        frmSettimanale->hide();
        frmAvvio->hide();
        TestSupport::resetSeams();
    }

    void returnChain_data()
    {
        // clang-format off
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const char* const rows[][2] = {
            {"txtNome", "txtDataInizio"},  {"txtSede", "txtDisposizioni"}, {"txtDisposizioni", "txtInizio01"},
            {"txtInizio05", "txtFine05"},  {"txtFine05", "txtLun05"},      {"txtLun05", "txtMar05"},
            {"txtSab05", "txtDom05"},      {"txtDom05", "txtInizio06"},    {"txtDom12", "txtAnnotazioni"},
            {"txtAnnotazioni", "txtNome"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << row[0] << row[1];
        // clang-format on
    }

    void returnChain()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestSupport::ProgramFolder folder;
        openYear(QStringLiteral("2026"));
        edit(from)->setFocus();
        QTest::keyClick(edit(from), Qt::Key_Return);
        QCOMPARE(focused(), edit(to));
        // A cell that takes the focus scrolls whole into view.
        auto* grid = frmSettimanale->findChild<QScrollArea*>(QStringLiteral("scrGriglia"));
        if (grid->widget()->isAncestorOf(edit(to))) {
            const QRect shown(edit(to)->mapTo(grid->viewport(), QPoint(0, 0)), edit(to)->size());
            QVERIFY(grid->viewport()->rect().contains(shown));
        }
    }

    // What a screen reader says for a cell and a date (every control has a
    // name: test_desktop walks the editor), and how much each field takes.
    void namesAndLengths()
    {
        QCOMPARE(edit("txtLun01")->accessibleName(), QStringLiteral("Fascia 1, lunedì"));
        QCOMPARE(edit("txtDom07")->accessibleName(), QStringLiteral("Fascia 7, domenica"));
        QCOMPARE(edit("txtDataFine")->accessibleName(), QStringLiteral("Data fine"));
        QCOMPARE(edit("txtAnnotazioni")->accessibleName(), QStringLiteral("Annotazioni"));
        // What a field takes is what its record field holds.
        QCOMPARE(InputGuard::typingLimit(edit("txtNome")), 50);
        QCOMPARE(InputGuard::typingLimit(edit("txtDataInizio")), 10);
        QCOMPARE(InputGuard::typingLimit(edit("txtInizio09")), 5);
        QCOMPARE(InputGuard::typingLimit(edit("txtMer03")), 40);
    }

    // Only the five header edits have a highlight; the dates and the imports
    // have their status hints, and the grid's background clears the line.
    void highlightsAndHints()
    {
        QStringList effs;
        for (QFrame* f : frmSettimanale->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^eff"))))
            effs << f->objectName();
        effs.sort();
        QCOMPARE(effs, QStringList({"effDataFine", "effDataInizio", "effDisposizioni", "effNome", "effSede"}));

        auto* panInfo = frmSettimanale->findChild<QLabel*>(QStringLiteral("panInfo"));
        const char* const hints[][2] = {
            {"impNome", "Importa un turno predefinito dall'archivio degli orari."},
            {"impDatainizio", "Importa una data dal calendario."},
            {"impDataFine", "Importa una data dal calendario."},
            {"txtDataInizio", "Premi un tasto qualsiasi per importare una data dal calendario."},
            {"txtDataFine", "Premi un tasto qualsiasi per importare una data dal calendario."},
        };
        for (const auto& h : hints) {
            TestSupport::hover(frmSettimanale->findChild<QWidget*>(QLatin1String(h[0])));
            QCOMPARE(panInfo->text(), QString::fromUtf8(h[1]));
        }
        // Between two rows of times.
        QWidget* grid = frmSettimanale->findChild<QWidget*>(QStringLiteral("panGriglia"));
        const QPointF gap = edit("txtInizio01")->mapTo(grid, QPointF(10, edit("txtInizio01")->height() + 1));
        QEnterEvent enter(gap, grid->mapTo(grid->window(), gap), grid->mapToGlobal(gap));
        QApplication::sendEvent(grid, &enter);
        QVERIFY(panInfo->text().isEmpty());

        // On a screen too small for the panel the page scrolls: its scroll
        // bar, like an edit, leaves the line as it is, also when the pointer
        // comes into the window over it.
        frmSettimanale->setWindowState(Qt::WindowNoState);
        frmSettimanale->show();
        frmSettimanale->resize(1024, 540);
        QVERIFY(QTest::qWaitForWindowExposed(frmSettimanale));
        QScrollBar* bar = frmSettimanale->findChild<QScrollArea*>(QStringLiteral("scrPagina"))->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->height() > 100);  // laid out at the new size
        panInfo->setText(QStringLiteral("Salva la scheda corrente in archivio."));
        const QPointF onBar = bar->mapTo(frmSettimanale, QPointF(bar->rect().center()));
        QEnterEvent comesIn(onBar, onBar, frmSettimanale->mapToGlobal(onBar));
        QApplication::sendEvent(frmSettimanale, &comesIn);
        QCOMPARE(panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
        frmSettimanale->hide();
        frmSettimanale->setWindowState(Qt::WindowMaximized);
    }

    // Return and any key but Backspace, Delete and Tab open the date picker
    // on the field's own token; so do the import buttons.
    void dateFields()
    {
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(QDate(2026, 5, 11));
        openYear(QStringLiteral("2026"));
        struct Opening {
            const char* field;
            std::function<void()> open;
            const char* token;
        };
        QLineEdit* inizio = edit("txtDataInizio");
        QLineEdit* fine = edit("txtDataFine");
        const Opening openings[] = {
            {"txtDataInizio", [inizio] { QTest::keyClick(inizio, Qt::Key_Return); }, "set_inizio"},
            {"txtDataInizio", [inizio] { QTest::keyClick(inizio, Qt::Key_A); }, "set_inizio"},
            {"txtDataInizio", [] { QTest::mouseClick(button("impDatainizio"), Qt::LeftButton); }, "set_inizio"},
            {"txtDataFine", [fine] { QTest::keyClick(fine, Qt::Key_5); }, "set_fine"},
            {"txtDataFine", [] { QTest::mouseClick(button("impDataFine"), Qt::LeftButton); }, "set_fine"},
        };
        for (const Opening& o : openings) {
            QLineEdit* field = edit(o.field);
            ControlText::set(field, QStringLiteral("01/01/2000"));
            field->setFocus();
            QString token;
            TestSupport::onNextModal([&token](QWidget* picker) {
                QCOMPARE(picker->objectName(), QStringLiteral("frmCalendario"));
                QCOMPARE(picker->parentWidget(), static_cast<QWidget*>(frmSettimanale));
                token = picker->findChild<QLabel*>(QStringLiteral("lblMemory"))->text();
                QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnImportaData")), Qt::LeftButton);
            });
            o.open();
            QCOMPARE(token, QLatin1String(o.token));
            QCOMPARE(field->text(), QStringLiteral("11/05/2026"));
            QCOMPARE(focused(), field);
        }
        QVERIFY(inizio->isReadOnly() && fine->isReadOnly());
        QCOMPARE(fine->text(), QStringLiteral("11/05/2026"));
        QTest::keyClick(inizio, Qt::Key_Backspace);
        QTest::keyClick(fine, Qt::Key_Delete);
        QVERIFY(inizio->text().isEmpty() && fine->text().isEmpty());
    }

    // A scheme imported into a browsed table with dates and cells: the 28
    // fields come from the scheme, the rest stays, and the save rewrites.
    void timetableImportKeepsDatesAndCells()
    {
        TestSupport::ProgramFolder folder;
        TestSupport::appendRecords(folder.path("Orari.pro"), TSchedaOrario,
                                   {{{"Nome", "Schema estivo"},
                                     {"Periodo", "Giugno"},
                                     {"Sede", "Lido"},
                                     {"Disposizioni", "Divisa estiva"},
                                     {"Annotazioni", "Nota dello schema"},
                                     {"Inizio01", "07:00"},
                                     {"Fine12", "23:00"},
                                     {"Attivita01", "Sorveglianza"},
                                     {"File01", "/schema.pdf"}}});
        appendTable(folder.path("2026.set"), "Settimana", "01/06/2026", "07/06/2026");
        openYear(QStringLiteral("2026"));
        QTest::mouseClick(button("cmdPrimo"), Qt::LeftButton);
        edit("txtInizio05")->setText(QStringLiteral("12:00"));
        edit("txtVen09")->setText(QStringLiteral("Verdi"));
        label("lblFile01")->setText(QStringLiteral("/tabella.pdf"));

        TestSupport::onNextModal([](QWidget* picker) {
            QCOMPARE(picker->objectName(), QStringLiteral("frmTrovaOrari"));
            QCOMPARE(picker->findChild<QLabel*>(QStringLiteral("lblMemory"))->text(), QStringLiteral("settimanale"));
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
            pickLine(picker, QStringLiteral("Schema estivo"));
        });
        QTest::mouseClick(button("impNome"), Qt::LeftButton);

        QCOMPARE(edit("txtNome")->text(), QStringLiteral("Schema estivo"));
        QCOMPARE(edit("txtSede")->text(), QStringLiteral("Lido"));
        QCOMPARE(edit("txtDisposizioni")->text(), QStringLiteral("Divisa estiva"));
        QCOMPARE(edit("txtAnnotazioni")->text(), QStringLiteral("Nota dello schema"));
        QCOMPARE(edit("txtInizio01")->text(), QStringLiteral("07:00"));
        QCOMPARE(edit("txtFine12")->text(), QStringLiteral("23:00"));
        QVERIFY(edit("txtInizio05")->text().isEmpty());  // the scheme's own (empty) time
        QCOMPARE(edit("txtDataInizio")->text(), QStringLiteral("01/06/2026"));
        QCOMPARE(edit("txtDataFine")->text(), QStringLiteral("07/06/2026"));
        QCOMPARE(edit("txtGio04")->text(), QStringLiteral("Turnista di 01/06/2026"));
        QCOMPARE(edit("txtVen09")->text(), QStringLiteral("Verdi"));
        QCOMPARE(label("lblFile01")->text(), QStringLiteral("/tabella.pdf"));
        QCOMPARE(position(), QStringLiteral("1"));

        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(Messages::shown().last().text, ArchiveMessages::saved());
        QCOMPARE(ArchiveFile(folder.path("2026.set"), 5841).count(), 1);
        QCOMPARE(recordAt(folder.path("2026.set"), 1).text("Nome"), QStringLiteral("Schema estivo"));
    }

    // "/03/" in both dates lists the weeks that start and end in March; the
    // line; the double-click loads the week chosen among two of one name.
    void finderByMonth()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("2026.set");
        appendTable(path, "Turni A", "02/03/2026", "08/03/2026", "prima");
        appendTable(path, "Turni A", "09/03/2026", "15/03/2026", "seconda");
        appendTable(path, "Fine febbraio", "28/02/2026", "06/03/2026");
        appendTable(path, "Fine marzo", "30/03/2026", "05/04/2026");
        openYear(QStringLiteral("2026"));

        QStringList lines;
        TestSupport::onNextModal([&lines](QWidget* finder) {
            QCOMPARE(finder->objectName(), QStringLiteral("frmTrovaSet"));
            QCOMPARE(finder->windowTitle(), QStringLiteral(" Trova turni di lavoro in archivio"));
            QCOMPARE(finder->focusWidget(), finder->findChild<QLineEdit*>(QStringLiteral("txtNome")));
            QTest::keyClicks(finder->findChild<QLineEdit*>(QStringLiteral("txtDataInizio")), QStringLiteral("/03/"));
            QTest::keyClicks(finder->findChild<QLineEdit*>(QStringLiteral("txtDataFine")), QStringLiteral("/03/"));
            QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
            auto* list = finder->findChild<QListWidget*>(QStringLiteral("lstRecords"));
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
            QCOMPARE(finder->findChild<QLabel*>(QStringLiteral("lblTrovate"))->text(),
                     QStringLiteral("Il presente riepilogo contiene 2 schede."));
            pickLine(finder, QStringLiteral("Turni A") + QString(25, QLatin1Char(' ')) + QStringLiteral("Da: 09/03"));
        });
        QTest::mouseClick(button("btnTrova"), Qt::LeftButton);

        QCOMPARE(lines.size(), 2);
        const QString line = QStringLiteral("Turni A") + QString(23, QLatin1Char(' '))
                             + QStringLiteral("  Da: 02/03/2026  A: 08/03/2026  Sede: Sede di Turni A")
                             + QString(15, QLatin1Char(' ')) + QStringLiteral("  Note: prima");
        QCOMPARE(lines.at(0), line);
        QCOMPARE(line.indexOf(QStringLiteral("prima")), 107);
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(edit("txtAnnotazioni")->text(), QStringLiteral("seconda"));
        QCOMPARE(edit("txtGio04")->text(), QStringLiteral("Turnista di 09/03/2026"));
        QCOMPARE(frmSettimanale->lblFile->text(), path);
    }

    // A table written elsewhere with bytes in its reserved block, shown and
    // saved: the block is written empty, the table before it stays as it was.
    void reservedBlockNotCarriedOn()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("2026.set");
        QByteArray first(5841, '\0');
        TestSupport::putField(first, 0, "Prima");
        QByteArray other(5841, '\0');
        TestSupport::putField(other, 0, "Altrove");
        other.replace(722, 121, QByteArray(121, '\xAA'));
        {
            ArchiveFile file(path, 5841);
            file.append(first);
            file.append(other);
        }
        openYear(QStringLiteral("2026"));
        QTest::mouseClick(button("cmdUltimo"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(edit("txtNome")->text(), QStringLiteral("Altrove"));
        ControlText::set(edit("txtDataInizio"), QStringLiteral("01/01/2026"));
        ControlText::set(edit("txtDataFine"), QStringLiteral("07/01/2026"));
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(Messages::shown().last().text, ArchiveMessages::saved());

        TestSupport::putField(other, 51, "01/01/2026");
        TestSupport::putField(other, 62, "07/01/2026");
        other.replace(722, 121, QByteArray(121, '\0'));
        QCOMPARE(TestSupport::readBytes(path), first + other);
    }

    // The unsaved table on one landscape page: the week at the top right,
    // Wednesday's slot 7 in its column and row; the preview shows the same.
    void printedWeek()
    {
        if (!TestSupport::havePoppler())
            QSKIP("poppler-utils is not installed");
        TestSupport::ProgramFolder folder;
        RecordPrint::setTimeForTests(QTime(9, 30));
        openYear(QStringLiteral("2025"));
        edit("txtNome")->setText(QStringLiteral("Maggio"));
        ControlText::set(edit("txtDataInizio"), QStringLiteral("05/05/2025"));
        ControlText::set(edit("txtDataFine"), QStringLiteral("11/05/2025"));
        edit("txtSede")->setText(QStringLiteral("Magazzino nord"));
        edit("txtMer07")->setText(QStringLiteral("Mercurio"));
        edit("txtInizio07")->setText(QStringLiteral("18:00"));

        const QString pdf = folder.path("settimana.pdf");
        ReportPrinter::setPdfOutputForTests(pdf);
        const TestSupport::OpenedDialog printed = TestSupport::printThrough(button("btnStampa"));
        QCOMPARE(printed.name, QStringLiteral("frmStampaSet"));
        QCOMPARE(printed.title, QStringLiteral(" Stampa scheda"));

        const TestSupport::PdfInfo info = TestSupport::pdfInfo(pdf);
        QCOMPARE(info.pages, 1);
        QVERIFY(info.size.width() > info.size.height());
        const QString text = TestSupport::pdfText(pdf);
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("SETTIMANA DAL\\s+05/05/2025\\s+AL\\s+11/05/2025"))));
        QVERIFY(text.contains(QStringLiteral("Magazzino nord")));
        QVERIFY(text.contains(QStringLiteral("DOMENICA")));
        // Wednesday's column runs from 117 to 149 mm across the sheet, slot 7's
        // row from 68 to 74.6 mm down; in points.
        const double pt = 72 / 25.4;
        const QRectF cell = TestSupport::pdfWordBox(pdf, QStringLiteral("Mercurio"));
        QVERIFY2(QRectF(QPointF(117 * pt, 68 * pt), QPointF(149 * pt, 74.6 * pt)).contains(cell.center()),
                 qPrintable(QStringLiteral("at %1, %2").arg(cell.center().x()).arg(cell.center().y())));

        QString previewed;
        ReportPrinter::setPreviewForTests([&previewed, &folder](const Report& report, QWidget*) {
            const QString shown = folder.path("anteprima.pdf");
            QVERIFY(ReportPrinter::printToPdf(report, shown));
            previewed = TestSupport::pdfText(shown);
        });
        const TestSupport::OpenedDialog previewDialog = TestSupport::printThrough(button("btnAnteprima"));
        QCOMPARE(previewDialog.name, QStringLiteral("frmAnteprimaSet"));
        QCOMPARE(previewDialog.title, QStringLiteral(" Anteprima di stampa"));
        QCOMPARE(previewed, text);
    }
};

QTEST_MAIN(TestSettimanale)
#include "test_settimanale.moc"
