#include "app/avvio.h"
#include "app/menu_registro.h"
#include "app/windows.h"
#include "base/control_text.h"
#include "base/messages.h"
#include "base/program.h"
#include "common/controls/input_guard.h"
#include "common/editor/calendario.h"
#include "common/records/record.h"
#include "daily/turni.h"
#include "daily/turni_record.h"
#include "reports/report_printer.h"
#include "support/testsupport.h"
#include "timetables/orari_record.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {
QLineEdit* edit(const char* name) { return frmTurni->findChild<QLineEdit*>(QString::fromLatin1(name)); }
QLabel* label(const char* name) { return frmTurni->findChild<QLabel*>(QString::fromLatin1(name)); }
QToolButton* button(const char* name) { return frmTurni->findChild<QToolButton*>(QString::fromLatin1(name)); }
QString position() { return label("lblPosizione")->text(); }

Record recordAt(const QString& path, int n) { return TestSupport::readRecord(path, TSchedaTurni, n); }
void openYear(const QString& year) { TestSupport::openYear(year, false); }
}

class TestTurni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup()
    {
        frmTurni->hide();
        frmAvvio->hide();
        TestSupport::resetSeams();
    }

    void dayFieldKeys()
    {
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(QDate(2026, 3, 9));
        openYear(QStringLiteral("2026"));
        QLineEdit* data = edit("txtData");
        data->setFocus();
        int pickers = 0;
        for (int key : {int(Qt::Key_Return), int(Qt::Key_A), int(Qt::Key_5), int(Qt::Key_Left), int(Qt::Key_Control)}) {
            TestSupport::onNextModal([&pickers](QWidget* dialog) {
                ++pickers;
                QCOMPARE(dialog->objectName(), QStringLiteral("frmCalendario"));
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnImportaData")), Qt::LeftButton);
            });
            QTest::keyClick(data, static_cast<Qt::Key>(key));
            QCOMPARE(data->text(), QStringLiteral("09/03/2026"));
            QCOMPARE(frmTurni->focusWidget(), data);
            ControlText::set(data, QStringLiteral("09/03/2026"));
        }
        QCOMPARE(pickers, 5);
        // Shift alone opens nothing: it is on its way to Shift+Tab, which
        // leaves the field as Tab does.
        QTimer closer;  // a picker that opens all the same is counted and closed
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, [&pickers] {
            if (QWidget* picker = QApplication::activeModalWidget()) {
                ++pickers;
                picker->close();
            }
        });
        closer.start();
        QTest::keyClick(data, Qt::Key_Shift);
        closer.stop();
        QCOMPARE(pickers, 5);
        QCOMPARE(frmTurni->focusWidget(), data);
        QTest::keyClick(data, Qt::Key_Tab);
        QCOMPARE(frmTurni->focusWidget(), button("impData"));
        data->setFocus();
        QTest::keyClick(data, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(frmTurni->focusWidget(), button("impNome"));
        data->setFocus();
        QTest::keyClick(data, Qt::Key_Backspace);
        QVERIFY(data->text().isEmpty());
        ControlText::set(data, QStringLiteral("01/01/2026"));
        QTest::keyClick(data, Qt::Key_Delete);
        QVERIFY(data->text().isEmpty());
    }

    void returnChain()
    {
        TestSupport::ProgramFolder folder;
        openYear(QStringLiteral("2026"));
        const char* chain[] = {"txtPeriodo", "txtSede",         "txtDisposizioni", "txtInizio01",
                               "txtFine01",  "txtLavoratore01", "txtAttivita01",   "txtInizio02"};
        edit(chain[0])->setFocus();
        for (int i = 0; i + 1 < 8; ++i) {
            QTest::keyClick(edit(chain[i]), Qt::Key_Return);
            QCOMPARE(frmTurni->focusWidget(), edit(chain[i + 1]));
        }
        edit("txtAttivita12")->setFocus();
        QTest::keyClick(edit("txtAttivita12"), Qt::Key_Return);
        QCOMPARE(frmTurni->focusWidget(), edit("txtAnnotazioni"));
        QTest::keyClick(edit("txtAnnotazioni"), Qt::Key_Return);
        QCOMPARE(frmTurni->focusWidget(), edit("txtNome"));
        QVERIFY(frmTurni->findChild<QWidget*>(QStringLiteral("effNome"))->isVisible());
        QCOMPARE(InputGuard::typingLimit(edit("txtLavoratore03")), 120);
        QCOMPARE(InputGuard::typingLimit(edit("txtData")), 10);
    }

    // A worker slot that the picker fills may hold more than the edit takes:
    // the record keeps what its field holds.
    void longWorkersCutAtTheField()
    {
        TestSupport::ProgramFolder folder;
        openYear(QStringLiteral("2027"));
        const QString longWorkers = QString(130, QLatin1Char('w'));
        edit("txtNome")->setText(QStringLiteral("Anno 2027"));
        ControlText::set(edit("txtData"), QStringLiteral("01/01/2027"));
        ControlText::set(edit("txtLavoratore01"), longWorkers);  // as a picker puts it
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(recordAt(folder.path("2027.ore"), 1).text("Lavoratore01"), longWorkers.left(120));
    }

    void duplicateKeepsDayAndWorkers()
    {
        TestSupport::ProgramFolder folder;
        openYear(QStringLiteral("2026"));
        edit("txtNome")->setText(QStringLiteral("Turno"));
        ControlText::set(edit("txtData"), QStringLiteral("02/02/2026"));
        edit("txtLavoratore05")->setText(QStringLiteral("Rossi, Bianchi"));
        label("lblFile01")->setText(QStringLiteral("/doc.pdf"));
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QTest::mouseClick(button("btnDuplica"), Qt::LeftButton);
        QVERIFY(position().isEmpty());
        QVERIFY(label("lblFile01")->text().isEmpty());
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("2"));
        const Record copy = recordAt(folder.path("2026.ore"), 2);
        QCOMPARE(copy.text("Data"), QStringLiteral("02/02/2026"));
        QCOMPARE(copy.text("Lavoratore05"), QStringLiteral("Rossi, Bianchi"));
        QCOMPARE(copy.text("File01"), QString());
        QCOMPARE(recordAt(folder.path("2026.ore"), 1).text("File01"), QStringLiteral("/doc.pdf"));
    }

    // The main road: a year, a scheme imported, a day picked, the save, the
    // finder, the print.
    void mainRoad()
    {
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(QDate(2026, 3, 15));
        TestSupport::appendRecords(folder.path("Orari.pro"), TSchedaOrario,
                                   {{{"Nome", "Turno di primavera"},
                                     {"Periodo", "Marzo - Maggio"},
                                     {"Sede", "Sede centrale"},
                                     {"Inizio01", "08:00"},
                                     {"Fine01", "14:00"},
                                     {"Attivita01", "Sportello"},
                                     {"File01", "/documento/dello/schema.pdf"}}});
        openYear(QStringLiteral("2026"));
        QCOMPARE(frmTurni->windowTitle(), QStringLiteral(" Kalvenor - Programmazione turni anno 2026"));
        QCOMPARE(frmTurni->lblFile->text(), folder.path("2026.ore"));

        edit("txtLavoratore01")->setText(QStringLiteral("Rossi, Bianchi"));
        edit("txtSede")->setText(QStringLiteral("scritta prima"));
        label("lblFile01")->setText(QStringLiteral("/allegato/della/tabella.pdf"));
        TestSupport::onNextModal([](QWidget* picker) {
            QCOMPARE(picker->objectName(), QStringLiteral("frmTrovaOrari"));
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
            auto* list = picker->findChild<QListWidget*>(QStringLiteral("lstRecords"));
            QCOMPARE(list->count(), 1);
            TestSupport::doubleClickRow(list, 0);
        });
        QTest::mouseClick(button("impNome"), Qt::LeftButton);
        QCOMPARE(edit("txtNome")->text(), QStringLiteral("Turno di primavera"));
        QCOMPARE(edit("txtPeriodo")->text(), QStringLiteral("Marzo - Maggio"));
        QCOMPARE(edit("txtSede")->text(), QStringLiteral("Sede centrale"));
        QCOMPARE(edit("txtAttivita01")->text(), QStringLiteral("Sportello"));
        QCOMPARE(edit("txtLavoratore01")->text(), QStringLiteral("Rossi, Bianchi"));
        QCOMPARE(label("lblFile01")->text(), QStringLiteral("/allegato/della/tabella.pdf"));
        QVERIFY(edit("txtData")->text().isEmpty());
        QVERIFY(position().isEmpty());

        TestSupport::onNextModal([](QWidget* calendar) {
            QTest::mouseClick(calendar->findChild<QPushButton*>(QStringLiteral("btnImportaData")), Qt::LeftButton);
        });
        QTest::mouseClick(button("impData"), Qt::LeftButton);
        QCOMPARE(edit("txtData")->text(), QStringLiteral("15/03/2026"));

        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("1"));
        const Record saved = recordAt(folder.path("2026.ore"), 1);
        QCOMPARE(saved.text("Nome"), QStringLiteral("Turno di primavera"));
        QCOMPARE(saved.text("Data"), QStringLiteral("15/03/2026"));
        QCOMPARE(saved.text("Lavoratore01"), QStringLiteral("Rossi, Bianchi"));
        QCOMPARE(saved.text("File01"), QStringLiteral("/allegato/della/tabella.pdf"));

        // The finder brings it back by its month.
        QTest::mouseClick(button("btnNuovo"), Qt::LeftButton);
        TestSupport::onNextModal([](QWidget* finder) {
            QCOMPARE(finder->objectName(), QStringLiteral("frmTrovaTurni"));
            QTest::keyClicks(finder->findChild<QLineEdit*>(QStringLiteral("txtData")), QStringLiteral("/03/"));
            QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
            auto* list = finder->findChild<QListWidget*>(QStringLiteral("lstRecords"));
            QCOMPARE(list->count(), 1);
            QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Turno di primavera")));
            QCOMPARE(list->item(0)->text().mid(30, 18), QStringLiteral("  Data: 15/03/2026"));
            TestSupport::doubleClickRow(list, 0);
        });
        QTest::mouseClick(button("btnTrova"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(edit("txtLavoratore01")->text(), QStringLiteral("Rossi, Bianchi"));

        // The print: one landscape page with the day and the workers.
        if (TestSupport::havePoppler()) {
            const QString pdf = folder.path("turno.pdf");
            ReportPrinter::setPdfOutputForTests(pdf);
            QCOMPARE(TestSupport::printThrough(button("btnStampa")).name, QStringLiteral("frmStampaTurno"));
            const TestSupport::PdfInfo info = TestSupport::pdfInfo(pdf);
            QCOMPARE(info.pages, 1);
            QVERIFY(info.size.width() > info.size.height());
            const QString text = TestSupport::pdfText(pdf);
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("DATA:\\s+15/03/2026"))));
            QVERIFY(text.contains(QStringLiteral("Rossi, Bianchi")));
            QVERIFY(text.contains(QStringLiteral("TURNISTI")));
        }
    }

    // Three tables in the file, byte for byte: the slots' times and workers,
    // every cell that holds text marked as text, what is not exported left out.
    void exportGoldenFile()
    {
        TestSupport::ProgramFolder folder;
        TestSupport::appendRecords(folder.path("2026.ore"), TSchedaTurni,
                                   {{{"Nome", "Turno & notte"},
                                     {"Data", "05/03/2026"},
                                     {"Periodo", "NON ESPORTARE"},
                                     {"Sede", "00184"},
                                     {"Disposizioni", "Portare il badge <sempre>"},
                                     {"Inizio01", "08:00"},
                                     {"Fine01", "14:00"},
                                     {"Attivita01", "NON ESPORTARE"},
                                     {"Lavoratore01", "Rossi, Bianchi"},
                                     {"Inizio11", "20:00"},
                                     {"Lavoratore11", "NON ESPORTARE"},
                                     {"Annotazioni", QStringLiteral("Reperibilità +390612345678")},
                                     {"File01", "/tmp/allegato.pdf"}},
                                    {{"Nome", "Vuota"}},
                                    {{"Nome", "  Sera  "},
                                     {"Data", "06/03/2026"},
                                     {"Inizio10", "22:00"},
                                     {"Fine10", "06:00"},
                                     {"Lavoratore10", "Verdi"},
                                     {"Annotazioni", "1E5"}}});
        openYear(QStringLiteral("2026"));
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        TestSupport::onNextModal([](QWidget* window) {
            QCOMPARE(window->objectName(), QStringLiteral("frmExpTurni"));
            QCOMPARE(window->findChild<QTableView*>(QStringLiteral("grdRecords"))->model()->rowCount(), 3);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("cmdEsporta")), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("cmdEsci")), Qt::LeftButton);
        });
        QTest::mouseClick(button("btnEsporta"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 2);
        const QByteArray expected =
            TestSupport::readBytes(QStringLiteral(KALVENOR_TEST_DATA "/export_turni_lavoro.xls"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(TestSupport::readBytes(folder.path("Turni_Lavoro.xls")), expected);
    }

    void exportOfOneYearThenAnother()
    {
        TestSupport::ProgramFolder folder;
        for (const char* year : {"2025", "2026"})
            TestSupport::appendRecords(folder.path(QStringLiteral("%1.ore").arg(QLatin1String(year))), TSchedaTurni,
                                       {{{"Nome", QStringLiteral("Tabella del ") + QLatin1String(year)}}});
        for (const char* year : {"2025", "2026"}) {
            openYear(QString::fromLatin1(year));
            Messages::setNextAnswer(true);
            Messages::setNextAnswer(false);
            TestSupport::onNextModal([](QWidget* window) {
                QCOMPARE(window->objectName(), QStringLiteral("frmExpTurni"));
                auto* grid = window->findChild<QTableView*>(QStringLiteral("grdRecords"));
                QCOMPARE(grid->model()->rowCount(), 1);
                QCOMPARE(grid->model()->columnCount(), 26);
                QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("cmdEsporta")), Qt::LeftButton);
                QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("cmdEsci")), Qt::LeftButton);
            });
            QTest::mouseClick(button("btnEsporta"), Qt::LeftButton);
            frmTurni->close();
        }
        const QByteArray file = TestSupport::readBytes(folder.path("Turni_Lavoro.xls"));
        QVERIFY(file.contains("<x:Name>Turni Lavoro</x:Name>"));
        QVERIFY(file.contains("Tabella del 2026"));
        QVERIFY(!file.contains("Tabella del 2025"));
        QVERIFY(file.contains("width=200>Data</td>"));
    }
};

QTEST_MAIN(TestTurni)
#include "test_turni.moc"
