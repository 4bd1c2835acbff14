#include "app/windows.h"
#include "base/messages.h"
#include "common/lists/list_search.h"
#include "common/records/record.h"
#include "daily/turni.h"
#include "personnel/istruttori_record.h"
#include "personnel/trova_istruttori.h"
#include "reports/report_printer.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// The worker finder and picker: its line, the daily editor's worker slots.

namespace {
using TestSupport::Fields;

Record card(const Fields& fields) { return TestSupport::makeRecord(TSchedaLavoratore, fields); }

void appendCards(const QString& path, const QList<Fields>& cards)
{
    TestSupport::appendRecords(path, TSchedaLavoratore, cards);
}

// Runs the finder that the next action opens: fills the criteria, searches and
// double-clicks the line of the given surname (or closes it when no line
// shows that name).
void pickNext(const Fields& criteria, const QString& surname)
{
    TestSupport::onNextModal([criteria, surname](QWidget* finder) {
        QCOMPARE(finder->objectName(), QStringLiteral("frmTrovaIstruttori"));
        for (const auto& [edit, text] : criteria)
            QTest::keyClicks(finder->findChild<QLineEdit*>(QLatin1String(edit)), text);
        QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
        auto* list = finder->findChild<QListWidget*>(QStringLiteral("lstRecords"));
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().startsWith(surname)) {
                TestSupport::doubleClickRow(list, row);
                return;
            }
        finder->close();
    });
}
}

class TestTrovaIstruttori : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup() { TestSupport::resetSeams(); }

    void workerLine_data()
    {
        // clang-format off
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("line");
        QTest::newRow("short fields padded, notes at full length")
            << Fields{{"Cognome", "Rossi"},       {"Nome", "Mario"},           {"CodFisc", "RSSMRA80A01H501U"},
                      {"Codice", "Magazziniere"}, {"Recapito", "333 1234567"}, {"Note", "Disponibile nei festivi"}}
            << QStringLiteral(
                   "Rossi Mario                   C.F. RSSMRA80A01H501U  Mans. Magazziniere            "
                   "  Tel. 333 1234567     Note: Disponibile nei festivi");
        QTest::newRow("long fields cut, empty notes end in the label")
            << Fields{{"Cognome", "Bartolomeo-Montefeltro"},
                      {"Nome", "Giovanni Maria"},
                      {"Codice", "Addetto alla logistica interna"},
                      {"Recapito", "Cellulare di servizio"}}
            << QStringLiteral(
                   "Bartolomeo-Montefeltro Giova  C.F.                   Mans. Addetto alla logistica i"
                   "  Tel. Cellulare di s  Note: ");
        QTest::newRow("each name trimmed, an empty name leaves one blank")
            << Fields{{"Cognome", "  Verdi "}, {"Nome", ""}, {"Note", "  n  "}}
            << QStringLiteral(
                   "Verdi                         C.F.                   Mans.                         "
                   "  Tel.                 Note: n");
        // clang-format on
    }
    void workerLine()
    {
        QFETCH(Fields, fields);
        QFETCH(QString, line);
        const ListSearch::LineLayout layout(TSchedaLavoratore, TfrmTrovaIstruttori::description().line);
        const QString built = layout.build(card(fields));
        QCOMPARE(built, line);
        QCOMPARE(built.indexOf(QStringLiteral("  Note: ")) + 8, 112);  // the notes start at character 113
    }

    // The daily editor's worker button of slot 3 opens the picker: a pick
    // into blanks gives the name alone, a second one follows ", ". Nothing
    // else of the table changes.
    void dailySlotPicker()
    {
        TestSupport::ProgramFolder folder;
        appendCards(folder.path(Dipendenti::fileName()),
                    {{{"Cognome", "Rossi"}, {"Nome", " Mario "}, {"Iva", "01234567890"}},
                     {{"Cognome", "Bianchi"}, {"Nome", "Anna"}, {"Iva", "99999999999"}}});
        auto* slot3 = frmTurni->findChild<QLineEdit*>(QStringLiteral("txtLavoratore03"));
        auto* slot4 = frmTurni->findChild<QLineEdit*>(QStringLiteral("txtLavoratore04"));
        slot3->setText(QStringLiteral("   "));
        slot4->setText(QStringLiteral("altro"));
        auto* button = frmTurni->findChild<QToolButton*>(QStringLiteral("impLavoratore03"));

        pickNext({{"txtIva", "0123"}}, QStringLiteral("Rossi"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(slot3->text(), QStringLiteral("Rossi Mario"));

        pickNext({}, QStringLiteral("Bianchi"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(slot3->text(), QStringLiteral("Rossi Mario, Bianchi Anna"));
        QCOMPARE(slot4->text(), QStringLiteral("altro"));

        // Not cut here: the daily record keeps its 120 characters when saved.
        const QString held = QString(115, QLatin1Char('x'));
        slot3->setText(held);
        pickNext({}, QStringLiteral("Rossi"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(slot3->text(), held + QStringLiteral(", Rossi Mario"));
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(frmTurni->findChildren<TfrmTrovaIstruttori*>().isEmpty());
    }

    // Two cards of one line add two names; the name is never cut as the line is.
    void equalLinesAddEveryName()
    {
        TestSupport::ProgramFolder folder;
        const Fields twin{{"Cognome", "Bartolomeo-Montefeltro"}, {"Nome", "Giovanni Maria"}};
        Fields other = twin;
        other << QPair<const char*, QString>{"Iban", "IT60X0542811101000000123456"};
        appendCards(folder.path(Dipendenti::fileName()), {twin, {{"Cognome", "Neri"}}, other});
        QWidget owner;
        auto* slot = new QLineEdit(&owner);
        slot->setObjectName(QStringLiteral("txtLavoratore12"));
        pickNext({}, QStringLiteral("Bartolomeo"));
        TfrmTrovaIstruttori::open(&owner, QStringLiteral(" turni_12 "));
        QCOMPARE(slot->text(), QStringLiteral("Bartolomeo-Montefeltro Giovanni Maria, "
                                              "Bartolomeo-Montefeltro Giovanni Maria"));
    }
};

QTEST_MAIN(TestTrovaIstruttori)
#include "test_trova_istruttori.moc"
