#include "app/windows.h"
#include "base/messages.h"
#include "base/program.h"
#include "common/lists/list_search.h"
#include "common/lists/list_window.h"
#include "common/records/record.h"
#include "personnel/da_rinnovare.h"
#include "personnel/istruttori.h"
#include "personnel/istruttori_record.h"
#include "reports/report_printer.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

// The expiring-contracts list: its line, its rule, its window.

namespace {
using TestSupport::Fields;

Record card(const Fields& fields) { return TestSupport::makeRecord(TSchedaLavoratore, fields); }

void appendCards(const QString& path, const QList<Fields>& cards)
{
    TestSupport::appendRecords(path, TSchedaLavoratore, cards);
}

Fields contract(const QString& surname, const QString& end, const QString& notice)
{
    return {{"Cognome", surname}, {"Nome", "N"}, {"Scadenza", end}, {"Preavviso", notice}};
}

QStringList listedSurnames()
{
    QStringList surnames;
    for (const QString& line : ListSearch::search(TfrmDaRinnovare::description(), QStringList()))
        surnames << line.section(QLatin1Char(' '), 0, 0);
    return surnames;
}
}

class TestDaRinnovare : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup() { TestSupport::resetSeams(); }

    void expiryLine_data()
    {
        // clang-format off
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("line");
        QTest::newRow("amounts as stored, a 14-character total cut to 12")
            << Fields{{"Cognome", "Rossi"},
                      {"Nome", "Mario"},
                      {"Recapito", "333 1234567"},
                      {"Scadenza", "31/12/2025"},
                      {"Totale", "123456789,1234"},
                      {"Rata", "1500,00"},
                      {"Acquisto", "Tempo determinato"}}
            << QStringLiteral(
                   "Rossi Mario                     Tel. 333 1234567   Scad. 31/12/2025  Tot. € "
                   "123456789,12  Rata: € 1500,00       Tipo: Tempo determinato");
        QTest::newRow("long name and contact cut, empty type ends in the label")
            << Fields{{"Cognome", "Bartolomeo-Montefeltro"},
                      {"Nome", "Giovanni"},
                      {"Recapito", "Cellulare di servizio"},
                      {"Scadenza", "1/2/26"},
                      {"Totale", "0,00"},
                      {"Rata", "12345678901234567890"}}
            << QStringLiteral(
                   "Bartolomeo-Montefeltro Giovann  Tel. Cellulare di  Scad. 1/2/26      Tot. € "
                   "0,00          Rata: € 123456789012  Tipo: ");
        // clang-format on
    }
    void expiryLine()
    {
        QFETCH(Fields, fields);
        QFETCH(QString, line);
        const ListSearch::LineLayout layout(TSchedaLavoratore, TfrmDaRinnovare::description().line);
        const QString built = layout.build(card(fields));
        QCOMPARE(built, line);
        QCOMPARE(built.indexOf(QStringLiteral("  Tipo: ")) + 8, 118);  // the type starts at character 119
        QCOMPARE(built.count(QChar(0x20AC)), 2);
    }

    // Listed from end minus notice on, today pinned.
    void rule_data()
    {
        // clang-format off
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("listed");
        QTest::newRow("the day before the notice") << "31/12/2025"
                                                   << "30" << QDate(2025, 11, 30) << false;
        QTest::newRow("the first day of the notice") << "31/12/2025"
                                                     << "30" << QDate(2025, 12, 1) << true;
        QTest::newRow("no notice, the day before") << "31/12/2025"
                                                   << "0" << QDate(2025, 12, 30) << false;
        QTest::newRow("no notice, the end date") << "31/12/2025"
                                                 << "0" << QDate(2025, 12, 31) << true;
        QTest::newRow("ended long ago") << "31/12/2025"
                                        << "0" << QDate(2027, 6, 1) << true;
        QTest::newRow("a year of two digits") << "31/12/25"
                                              << "30" << QDate(2025, 12, 1) << true;
        // clang-format on
    }
    void rule()
    {
        QFETCH(QString, end);
        QFETCH(QString, notice);
        QFETCH(QDate, today);
        QFETCH(bool, listed);
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(today);
        appendCards(folder.path(Dipendenti::fileName()), {contract("Rossi", end, notice)});
        QCOMPARE(listedSurnames(), listed ? QStringList{"Rossi"} : QStringList());
    }

    // A card that cannot be read is passed over and the fill goes on.
    void badCardsPassedOver()
    {
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(QDate(2025, 12, 1));
        appendCards(folder.path(Dipendenti::fileName()),
                    {contract("Primo", "31/12/2025", "30"), contract("Data", "31/02/2025", "0"),
                     contract("Giorni", "01/01/2025", "tre"), contract("Vuoto", "", ""),
                     contract("Futuro", "31/12/2026", "30"), contract("Ultimo", "01/12/2025", "0")});
        QCOMPARE(listedSurnames(), (QStringList{"Primo", "Ultimo"}));
    }

    // An empty archive (created when missing): an empty list, Trova's
    // message, a printed list of title and footer; a double-click changes
    // nothing and closes.
    void emptyArchive()
    {
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(QDate(2025, 12, 1));
        TfrmDaRinnovare w(frmIstruttori);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Riepilogo contratti in scadenza o scaduti"));
        QVERIFY(QFile::exists(folder.path(Dipendenti::fileName())));
        auto* list = w.findChild<QListWidget*>(QStringLiteral("lstRecords"));
        QCOMPARE(list->count(), 0);
        for (const char* absent : {"panAvvio", "lblTrovate", "lblConta", "lblAttendere", "btnCerca", "lblMemory"})
            QVERIFY2(!w.findChild<QWidget*>(QLatin1String(absent)), absent);
        QCOMPARE(w.focusWidget(), w.findChild<QLineEdit*>(QStringLiteral("txtTrova")));

        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnTrova")), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Plain);
        QCOMPARE(Messages::shown()[0].text,
                 QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));

        if (TestSupport::havePoppler()) {
            ReportPrinter::setPdfOutputForTests(folder.path("lista.pdf"));
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
            QCOMPARE(TestSupport::pdfText(folder.path("lista.pdf")).simplified(),
                     QStringLiteral("Riepilogo contratti in scadenza o scaduti Stampa eseguita in data 01/12/2025"));
        }
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!w.isVisible());
        QCOMPARE(Messages::shown().size(), 1);
    }

    // Tab into the list chooses the first line, and Return loads that card,
    // the one shown chosen.
    void tabChoosesTheFirstLine()
    {
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(QDate(2025, 12, 1));
        appendCards(folder.path(Dipendenti::fileName()),
                    {contract("Rossi", "01/02/2025", "0"), contract("Bianchi", "01/01/2025", "0"),
                     contract("Verdi", "01/03/2025", "0")});
        QString chosen;
        TestSupport::onNextModal([&chosen](QWidget* dialog) {
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // from the find box to Trova
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstRecords"));
            const auto closeAnyway = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->close();  // fail below, not hang here
            });
            QCOMPARE(QApplication::focusWidget(), list);
            QCOMPARE(list->selectedItems().size(), 1);
            chosen = list->selectedItems().first()->text().section(QLatin1Char(' '), 0, 0);
            QTest::keyClick(list, Qt::Key_Return);
        });
        QTest::mouseClick(frmIstruttori->findChild<QToolButton*>(QStringLiteral("cmdScaduti")), Qt::LeftButton);
        QCOMPARE(chosen, QStringLiteral("Bianchi"));
        QCOMPARE(frmIstruttori->findChild<QLineEdit*>(QStringLiteral("txtCognome"))->text(), QStringLiteral("Bianchi"));
        QCOMPARE(frmIstruttori->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
    }

    // The editor's button opens the list filled; two cards of one line, only
    // the first listed, both load in file order: the editor ends showing the
    // second and its number.
    void equalLinesLoadInFileOrder()
    {
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(QDate(2025, 12, 1));
        Fields first = contract("Rossi", "31/12/2025", "30");
        Fields second = contract("Rossi", "31/12/2025", "0");
        first << QPair<const char*, QString>{"Iban", "PRIMA"};
        second << QPair<const char*, QString>{"Iban", "SECONDA"};
        appendCards(folder.path(Dipendenti::fileName()),
                    {first, contract("Bianchi", "01/01/2025", "0"), second, contract("Verdi", "31/12/2030", "0")});
        QStringList listed;
        TestSupport::onNextModal([&listed](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstRecords"));
            for (int row = 0; row < list->count(); ++row)
                listed << list->item(row)->text().section(QLatin1Char(' '), 0, 0);
            TestSupport::doubleClickRow(list, int(listed.indexOf(QStringLiteral("Rossi"))));
        });
        QTest::mouseClick(frmIstruttori->findChild<QToolButton*>(QStringLiteral("cmdScaduti")), Qt::LeftButton);
        QCOMPARE(listed, (QStringList{"Bianchi", "Rossi"}));
        QCOMPARE(frmIstruttori->findChild<QLineEdit*>(QStringLiteral("txtIban"))->text(), QStringLiteral("SECONDA"));
        QCOMPARE(frmIstruttori->findChild<QLineEdit*>(QStringLiteral("txtPreavviso"))->text(), QStringLiteral("0"));
        QCOMPARE(frmIstruttori->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("3"));
        QVERIFY(!frmIstruttori->findChild<TfrmDaRinnovare*>());
    }
};

QTEST_MAIN(TestDaRinnovare)
#include "test_da_rinnovare.moc"
