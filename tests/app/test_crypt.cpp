#include "app/crypt.h"
#include "support/testsupport.h"

#include <QRandomGenerator>
#include <QtTest>

class TestCrypt : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void knownVectors_data()
    {
        // clang-format off
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one letter") << "A" << "3D";
        QTest::newRow("first-access password") << "BRAVOMELOGRANO" << "3E55477FF6785ABAA34419E10AA4";
        // The key's arithmetic at its widest: high bytes and a key near 0xFFFF.
        QTest::newRow("high bytes") << QString::fromLatin1("\xff\xff\xff\xff\xff\xff\xe8Z\0", 9)
                                    << "83CC61BCC6D3B21E46";
        // clang-format on
    }
    void knownVectors()
    {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        QCOMPARE(TCrypt::Encripta(plain), scrambled);
        QCOMPARE(TCrypt::Desencripta(scrambled), plain);
    }

    void roundTripEveryLengthAndByte()
    {
        QRandomGenerator rng(20261212);
        for (int length = 0; length <= 255; ++length) {
            QString s;
            for (int i = 0; i < length; ++i)
                s += QChar(static_cast<ushort>((length + i) % 256 == 0 ? rng.bounded(256) : (length * 7 + i) % 256));
            const QString scrambled = TCrypt::Encripta(s);
            QCOMPARE(scrambled.size(), 2 * length);
            QCOMPARE(scrambled, scrambled.toUpper());
            QCOMPARE(TCrypt::Desencripta(scrambled), s);
        }
        QString all;
        for (int c = 0; c < 255; ++c)
            all += QChar(static_cast<ushort>(c + 1));
        QCOMPARE(TCrypt::Desencripta(TCrypt::Encripta(all)), all);
    }

    void lenientReading_data()
    {
        // clang-format off
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain");
        QTest::newRow("lower-case digits") << "3e55477ff6785abaa34419e10aa4" << "BRAVOMELOGRANO";
        QTest::newRow("last unpaired digit ignored") << "3D7" << "A";
        QTest::newRow("single digit") << "3" << "";
        // clang-format on
    }
    void lenientReading()
    {
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        QCOMPARE(TCrypt::Desencripta(stored), plain);
    }

    void notHexRaises()
    {
        QVERIFY_THROWS_EXCEPTION(TCrypt::ConversionError, TCrypt::Desencripta(QStringLiteral("G1")));
        QVERIFY_THROWS_EXCEPTION(TCrypt::ConversionError, TCrypt::Desencripta(QStringLiteral("3D 1")));
    }

    void scramblerRange()
    {
        QVERIFY(TCrypt::fitsScrambler(QString(255, QChar(0xFF))));
        QVERIFY(!TCrypt::fitsScrambler(QString(256, QLatin1Char('A'))));
        QVERIFY(!TCrypt::fitsScrambler(QStringLiteral("€")));
    }
};

QTEST_APPLESS_MAIN(TestCrypt)
#include "test_crypt.moc"
