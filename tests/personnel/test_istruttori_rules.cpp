#include "base/messages.h"
#include "base/program.h"
#include "personnel/contract_date.h"
#include "personnel/istruttori_checks.h"
#include "personnel/money_rule.h"
#include <QtTest>

using Messages::Kind;
Q_DECLARE_METATYPE(Kind)

namespace {
const QString kValidDate = QStringLiteral("Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa.");
}

class TestIstruttoriRules : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Program::setTodayForTests(QDate()); }

    void isDate_data()
    {
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");  // invalid: IsDate is false
        QTest::newRow("full date") << 2026 << "11/12/2026" << QDate(2026, 12, 11);
        QTest::newRow("one-digit day and month") << 2026 << "1/3/2025" << QDate(2025, 3, 1);
        QTest::newRow("two-digit year") << 2026 << "1/3/25" << QDate(2025, 3, 1);
        QTest::newRow("leap day") << 2026 << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << 2026 << "29/02/2025" << QDate();
        QTest::newRow("31 April") << 2026 << "31/04/2025" << QDate();
        QTest::newRow("day 0") << 2026 << "0/3/2025" << QDate();
        QTest::newRow("month 13") << 2026 << "1/13/2025" << QDate();
        QTest::newRow("day and month only") << 2026 << "1/3" << QDate(2026, 3, 1);
        QTest::newRow("blanks around the numbers") << 2026 << " 1 / 3 /2025  " << QDate(2025, 3, 1);
        QTest::newRow("window: 24") << 2026 << "1/1/24" << QDate(2024, 1, 1);
        QTest::newRow("window: 76") << 2026 << "1/1/76" << QDate(1976, 1, 1);
        QTest::newRow("window: 75") << 2026 << "1/1/75" << QDate(2075, 1, 1);
        QTest::newRow("window: one digit") << 2026 << "1/1/5" << QDate(2005, 1, 1);
        QTest::newRow("window moves: 29 in 2080") << 2080 << "1/1/29" << QDate(2129, 1, 1);
        QTest::newRow("window moves: 30 in 2080") << 2080 << "1/1/30" << QDate(2030, 1, 1);
        QTest::newRow("three-digit year as written") << 2026 << "1/1/025" << QDate(25, 1, 1);
        QTest::newRow("last day") << 2026 << "31/12/9999" << QDate(9999, 12, 31);
        QTest::newRow("five-digit year") << 2026 << "1/3/20255" << QDate();
        QTest::newRow("year 0") << 2026 << "1/3/0000" << QDate();
        QTest::newRow("letters") << 2026 << "primo marzo" << QDate();
        QTest::newRow("letter after the year") << 2026 << "1/3/2025x" << QDate();
        QTest::newRow("points") << 2026 << "1.3.2025" << QDate();
        QTest::newRow("dashes") << 2026 << "1-3-2025" << QDate();
        QTest::newRow("one number") << 2026 << "12" << QDate();
        QTest::newRow("trailing separator") << 2026 << "1/3/" << QDate();
        QTest::newRow("four numbers") << 2026 << "1/3/2025/1" << QDate();
        QTest::newRow("empty") << 2026 << "" << QDate();
        QTest::newRow("blanks") << 2026 << "   " << QDate();
        QTest::newRow("huge number") << 2026 << "1/3/99999999999999999999" << QDate();
    }
    void isDate()
    {
        QFETCH(int, currentYear);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        Program::setTodayForTests(QDate(currentYear, 6, 15));
        QCOMPARE(IsDate(text), date.isValid());
        QCOMPARE(ContractDate::toDate(text), date);
    }

    void moneyRule_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << "12" << "12,00";
        QTest::newRow("one decimal") << "12,5" << "12,50";
        QTest::newRow("three decimals") << "12,345" << "12,345";
        QTest::newRow("five decimals round") << "1,23456" << "1,2346";
        QTest::newRow("five nines") << "1,99999" << "2,00";
        QTest::newRow("leading zeros") << "007" << "7,00";
        QTest::newRow("already two decimals") << "12,00" << "12,00";
        QTest::newRow("zero") << "0" << "0,00";
        QTest::newRow("trailing zeros dropped") << "3,1000" << "3,10";
        QTest::newRow("half up at the fourth decimal") << "0,00005" << "0,0001";
        QTest::newRow("empty") << "" << "0,00";
        QTest::newRow("blanks") << "   " << "0,00";
        QTest::newRow("letters") << "dieci" << "0,00";
        QTest::newRow("two commas") << "1,2,3" << "0,00";
        QTest::newRow("comma alone") << "," << "0,00";
        QTest::newRow("point") << "12.5" << "0,00";
        QTest::newRow("fifteen digits") << "123456789012345" << "123456789012345,00";
    }
    void moneyRule()
    {
        QFETCH(QString, left);
        QFETCH(QString, written);
        QCOMPARE(MoneyRule::apply(left), written);
    }

    void rounder()
    {
        QCOMPARE(Rounder(1.23456, 4), 1.2346);
        QCOMPARE(Rounder(2.5, 0), 3.0);
        QCOMPARE(Rounder(2.5, -2), 3.0);
    }

    // The save's checks in their order: the first that fails is the only one shown.
    void checks_data()
    {
        QTest::addColumn<QString>("cognome");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("decorrenza");
        QTest::addColumn<QString>("scadenza");
        QTest::addColumn<QString>("preavviso");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");  // empty: the card may be saved
        QTest::addColumn<QString>("focus");
        const QString ok = QStringLiteral("01/03/2025");
        QTest::newRow("surname and name blank") << "   " << "" << ok << ok << "0" << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore." << "Cognome";
        QTest::newRow("name blank") << "Rossi" << "  " << ok << ok << "0" << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare il nome del lavoratore." << "Nome";
        QTest::newRow("start blank") << "Rossi" << "Anna" << " " << "" << "" << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare la data di decorrenza del contratto di "
               "assunzione." << "Decorrenza";
        QTest::newRow("end blank") << "Rossi" << "Anna" << "31/04/2025" << "" << "0" << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del contratto di "
               "assunzione." << "Scadenza";
        QTest::newRow("start does not exist, notice blank") << "Rossi" << "Anna" << " 31/04/2025 " << "29/02/2025"
            << "" << Kind::Plain
            << "Attenzione: la data di decorrenza del contratto 31/04/2025 non esiste.\n\r\n\r" + kValidDate
            << "Decorrenza";
        QTest::newRow("end does not exist") << "Rossi" << "Anna" << ok << "29/02/2025" << "0" << Kind::Plain
            << "Attenzione: la data di scadenza del contratto 29/02/2025 non esiste.\n\r\n\r" + kValidDate
            << "Scadenza";
        QTest::newRow("end letters") << "Rossi" << "Anna" << ok << "domani" << "0" << Kind::Plain
            << "Attenzione: la data di scadenza del contratto domani non esiste.\n\r\n\r" + kValidDate << "Scadenza";
        QTest::newRow("end before start") << "Rossi" << "Anna" << " 1/3/25" << "28/02/2025 " << "" << Kind::Plain
            << "Attenzione: la data di scadenza del contratto (28/02/2025) non può essere anteriore a quella di "
               "decorrenza (1/3/25).\n\r\n\rPer poter salvare la scheda è necessario indicare un intervallo di "
               "tempo valido." << "";
        QTest::newRow("same day, notice blank") << "Rossi" << "Anna" << "1/3/25" << ok << "  " << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso." << "Preavviso";
        QTest::newRow("all good") << "Rossi" << "Anna" << "1/3/25" << "29/02/2028" << "0" << Kind::Plain << ""
                                  << "";
    }
    void checks()
    {
        QFETCH(QString, cognome);
        QFETCH(QString, nome);
        QFETCH(QString, decorrenza);
        QFETCH(QString, scadenza);
        QFETCH(QString, preavviso);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        Program::setTodayForTests(QDate(2026, 12, 11));
        const auto failure = IstruttoriChecks::firstFailure({cognome, nome, decorrenza, scadenza, preavviso});
        QCOMPARE(failure.has_value(), !text.isEmpty());
        if (!failure)
            return;
        QCOMPARE(failure->kind, kind);
        QCOMPARE(failure->text, text);
        QCOMPARE(failure->focus, focus);
    }
};

QTEST_GUILESS_MAIN(TestIstruttoriRules)
#include "test_istruttori_rules.moc"
