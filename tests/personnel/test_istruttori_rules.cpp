#include "base/program.h"
#include "personnel/contract_date.h"
#include "personnel/money_rule.h"
#include "support/testsupport.h"

#include <QtTest>

class TestIstruttoriRules : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void isDate_data()
    {
        // clang-format off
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
        // clang-format on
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
        // clang-format off
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << "12"
                               << "12,00";
        QTest::newRow("one decimal") << "12,5"
                                     << "12,50";
        QTest::newRow("three decimals") << "12,345"
                                        << "12,345";
        QTest::newRow("five decimals round") << "1,23456"
                                             << "1,2346";
        QTest::newRow("five nines") << "1,99999"
                                    << "2,00";
        QTest::newRow("leading zeros") << "007"
                                       << "7,00";
        QTest::newRow("already two decimals") << "12,00"
                                              << "12,00";
        QTest::newRow("zero") << "0"
                              << "0,00";
        QTest::newRow("trailing zeros dropped") << "3,1000"
                                                << "3,10";
        QTest::newRow("half up at the fourth decimal") << "0,00005"
                                                       << "0,0001";
        QTest::newRow("empty") << ""
                               << "0,00";
        QTest::newRow("blanks") << "   "
                                << "0,00";
        QTest::newRow("letters") << "dieci"
                                 << "0,00";
        QTest::newRow("two commas") << "1,2,3"
                                    << "0,00";
        QTest::newRow("comma alone") << ","
                                     << "0,00";
        QTest::newRow("point") << "12.5"
                               << "0,00";
        QTest::newRow("fifteen digits") << "123456789012345"
                                        << "123456789012345,00";
        // A longer amount (a wide field written elsewhere) keeps fifteen
        // significant digits, written out, never with an exponent.
        QTest::newRow("eighteen digits") << "987654321098765432"
                                         << "987654321098765000,00";
        QTest::newRow("twenty digits, negative") << "-12345678901234567890,5"
                                                 << "-12345678901234600000,00";
        QTest::newRow("sixteen digits and decimals") << "1234567890123456,789"
                                                     << "1234567890123460,00";
        // clang-format on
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
};

QTEST_GUILESS_MAIN(TestIstruttoriRules)
#include "test_istruttori_rules.moc"
