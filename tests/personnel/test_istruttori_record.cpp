#include "common/records/record.h"
#include "personnel/istruttori_record.h"
#include "personnel/worker_card_fixture.h"

#include <QtTest>

using WorkerCardFixture::Text;

class TestIstruttoriRecord : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void storedCardMatchesImage()
    {
        Record r(TSchedaLavoratore);
        for (const Text& t : WorkerCardFixture::texts())
            r.setText(t.field, QStringLiteral("  ") + t.text + QStringLiteral(" "));
        QCOMPARE(r.bytes().size(), 4043);
        QCOMPARE(r.bytes(), WorkerCardFixture::image());
    }

    void imageLoadsBack()
    {
        Record r(TSchedaLavoratore);
        r.bytes() = WorkerCardFixture::image();
        for (const Text& t : WorkerCardFixture::texts())
            QCOMPARE(r.text(t.field), t.text);
        QCOMPARE(r.text("Sesso"), QString());
        QCOMPARE(r.text("Desc02"), QString());
    }

    // The money rule may lengthen a total past its field: the file keeps 15 characters.
    void longTotalCutAtCapacity()
    {
        Record r(TSchedaLavoratore);
        r.setText("Totale", QStringLiteral("123456789012345,00"));
        r.setText("Rata", QStringLiteral("123456789012345,00"));
        QCOMPARE(r.bytes().mid(2419, 16), QByteArray("\x0f"
                                                     "123456789012345"));
        QCOMPARE(r.text("Rata"), QStringLiteral("123456789012345,00"));
    }
};

QTEST_MAIN(TestIstruttoriRecord)
#include "test_istruttori_record.moc"
