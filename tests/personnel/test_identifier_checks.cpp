#include "personnel/identifier_checks.h"
#include "support/testsupport.h"

#include <QSet>
#include <QtTest>

class TestIdentifierChecks : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void vatNumber_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("office");  // of characters 8 to 10
        QTest::newRow("worked example") << "12345670587" << true << "Roma 1";
        QTest::newRow("wrong check digit, office known") << "12345670586" << false << "Roma 1";
        QTest::newRow("101") << "00000001016" << true << "Bologna 2";
        QTest::newRow("120") << "00000001206" << true << "Bologna 2";
        QTest::newRow("102") << "00000001024" << true << "Napoli 2";
        QTest::newRow("121") << "00000001214" << true << "Napoli 2";
        QTest::newRow("accented name") << "00000000408" << false << "Forlì";
        QTest::newRow("eleven zeros") << "00000000000" << true << "";
        QTest::newRow("ten digits") << "1234567058" << false << "Roma 1";
        QTest::newRow("twelve digits") << "123456705870" << false << "Roma 1";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("letter") << "1234567058A" << false << "Roma 1";
        QTest::newRow("blank") << " 2345670587" << false << "Roma 1";
        QTest::newRow("digit of another script") << QStringLiteral("1234567058\u0667") << false << "Roma 1";
        // clang-format on
    }
    void vatNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, office);
        QCOMPARE(CheckPIVA(text), valid);
        QCOMPARE(VatOfficeName(text.mid(7, 3)), office);
    }

    void vatOfficeTable()
    {
        QSet<QString> codes;
        for (const VatOffice& office : VatOfficeTable)
            codes.insert(QString::fromLatin1(office.code));
        QSet<QString> expected{QStringLiteral("120"), QStringLiteral("121")};
        for (int code = 1; code <= 102; ++code)
            expected.insert(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
        QCOMPARE(codes, expected);
        QCOMPARE(VatOfficeName(QStringLiteral("001")), QStringLiteral("Torino"));
        QCOMPARE(VatOfficeName(QStringLiteral("096")), QStringLiteral("Monza (Milano 2)"));
        QCOMPARE(VatOfficeName(QStringLiteral("099")), QStringLiteral("Chiavari (Genova 2)"));
        QCOMPARE(VatOfficeName(QStringLiteral("103")), QString());
        QCOMPARE(VatOfficeName(QStringLiteral("58")), QString());
    }

    void taxCode_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << "RSSMRA85T10A562S" << true;
        QTest::newRow("valid, other") << "MRTMTT25D09F205Z" << true;
        QTest::newRow("wrong last character") << "RSSMRA85T10A562T" << false;
        QTest::newRow("lower case") << "rssmra85t10a562s" << true;
        QTest::newRow("letters in number positions") << "RSSMRA85T10A56NH" << true;
        QTest::newRow("sign between 9 and A counts 0") << "RSSMRA85T10A56:N" << true;
        QTest::newRow("15 characters") << "RSSMRA85T10A562" << false;
        QTest::newRow("17 characters") << "RSSMRA85T10A562SS" << false;
        QTest::newRow("empty") << "" << false;
        // clang-format on
    }
    void taxCode()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(CheckCF(text), valid);
    }

    // A character the tables give no value makes the code wrong whatever its
    // last letter.
    void taxCodeOutsideTables_data()
    {
        // clang-format off
        QTest::addColumn<QString>("character");
        QTest::newRow("blank") << " ";
        QTest::newRow("slash, below 0") << "/";
        QTest::newRow("bracket, above Z") << "[";
        QTest::newRow("accented letter") << QStringLiteral("\u00e0");
        QTest::newRow("far beyond the tables") << QStringLiteral("\u4e2d");
        // clang-format on
    }
    void taxCodeOutsideTables()
    {
        QFETCH(QString, character);
        for (int position : {0, 7, 14}) {
            QString code = QStringLiteral("RSSMRA85T10A562S");
            code[position] = character.at(0);
            for (char last = 'A'; last <= 'Z'; ++last) {
                code[15] = QLatin1Char(last);
                QVERIFY2(!CheckCF(code), qPrintable(code));
            }
        }
    }

    void cardNumber_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("r");
        QTest::addColumn<QString>("type");
        QTest::newRow("Visa") << "4111111111111111" << 2 << "Visa";
        QTest::newRow("Visa, 13 digits") << "4222222222222" << 2 << "Visa";
        QTest::newRow("MasterCard") << "5555555555554444" << 3 << "MasterCard";
        QTest::newRow("American Express 37") << "378282246310005" << 1 << "American Express";
        QTest::newRow("American Express 34") << "343434343434343" << 1 << "American Express";
        QTest::newRow("Diners 30") << "30569309025904" << 1 << "Diner's Club / Carte Blanche";
        QTest::newRow("Diners 36") << "36227206271667" << 1 << "Diner's Club / Carte Blanche";
        QTest::newRow("Diners 38") << "38520000023237" << 1 << "Diner's Club / Carte Blanche";
        QTest::newRow("JCB 35") << "3530111333300000" << 1 << "JCB";
        QTest::newRow("JCB 31") << "3100000000000003" << 1 << "JCB";
        QTest::newRow("JCB 33") << "3300000000000001" << 1 << "JCB";
        QTest::newRow("Discover") << "6011111111111117" << 4 << "Discover";
        QTest::newRow("Luhn-valid, 32") << "3200000000000002" << 1 << "";
        QTest::newRow("Luhn-valid, 39") << "3900000000000005" << 1 << "";
        QTest::newRow("Luhn-valid, starts with 2") << "2223003122003222" << 0 << "";
        QTest::newRow("Luhn-valid, starts with 7") << "79927398713" << 5 << "";
        QTest::newRow("Luhn fails") << "4111111111111112" << 0 << "";
        QTest::newRow("single 0") << "0" << -2 << "";
        QTest::newRow("single 5") << "5" << 0 << "";
        QTest::newRow("no digits") << "abc" << 0 << "";
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("blanks between groups") << "4111 1111 1111 1111" << 2 << "Visa";
        QTest::newRow("dashes between groups") << "4111-1111-1111-1111" << 2 << "Visa";
        QTest::newRow("digit past 20 characters ignored") << "4111-1111-1111-1111-9" << 2 << "Visa";
        QTest::newRow("digit of another script skipped") << QStringLiteral("4111111111111111\u0661") << 2 << "Visa";
        // clang-format on
    }
    void cardNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, r);
        QFETCH(QString, type);
        QCOMPARE(Vc(text), r);
        QCOMPARE(CardType(r, text), type);
    }

    void cardTypeNeedsItsValue()
    {
        for (int r : {-2, -1, 0, 5, 7})
            QCOMPARE(CardType(r, QStringLiteral("4111111111111111")), QString());
        QCOMPARE(CardType(1, QStringLiteral("3")), QString());
        QCOMPARE(CardType(2, QStringLiteral("X")), QStringLiteral("Visa"));
    }

    void iban_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("remainder");  // of the text as it is, blanks included
        QTest::newRow("Italian") << "IT60X0542811101000000123456" << true << 1;
        QTest::newRow("wrong check digits") << "IT61X0542811101000000123456" << false << 2;
        QTest::newRow("lower case") << "it60x0542811101000000123456" << true << 1;
        QTest::newRow("blanks between groups") << "IT60 X054 2811 1010 0000 0123 456" << true << 0;
        QTest::newRow("starting with IBAN") << "IBAN IT60X0542811101000000123456" << true << 0;
        QTest::newRow("starting with IBAN, no blank") << "IBANIT60X0542811101000000123456" << true << 1;
        QTest::newRow("British, 22 characters") << "GB82WEST12345698765432" << true << 1;
        QTest::newRow("German, 22 characters") << "DE89370400440532013000" << true << 1;
        QTest::newRow("dash") << "IT60-X054-2811-1010-0000-0123-456" << false << 0;
        QTest::newRow("accented letter") << QStringLiteral("IT60X054281110100000012345\u00c9") << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("digits, four") << "1234" << false << 1234 % 97;
        QTest::newRow("digits, 20") << "12345678901234567890" << false << 31;
        QTest::newRow("digits, 29") << "98765432109876543210987654321" << false << 74;
        // clang-format on
    }
    void iban()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, remainder);
        QCOMPARE(CheckIBAN(text), valid);
        QCOMPARE(CalculateDigits(text), remainder);
    }

    void changeAlpha_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numeric");
        QTest::newRow("A and Z") << "AZ"
                                 << "1035";
        QTest::newRow("mixed") << "IT60X"
                               << "18296033";
        QTest::newRow("lower case and others stay") << QStringLiteral("a -\u00c9") << QStringLiteral("a -\u00c9");
        QTest::newRow("empty") << ""
                               << "";
        // clang-format on
    }
    void changeAlpha()
    {
        QFETCH(QString, text);
        QFETCH(QString, numeric);
        QCOMPARE(ChangeAlpha(text), numeric);
    }
};

QTEST_GUILESS_MAIN(TestIdentifierChecks)
#include "test_identifier_checks.moc"
