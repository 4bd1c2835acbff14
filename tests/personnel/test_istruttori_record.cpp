#include "common/record.h"
#include "personnel/istruttori_record.h"
#include "support/testsupport.h"
#include <QtTest>

namespace {
// A worker card laid out by hand, byte for byte, at the register's offsets.
QByteArray cardImage()
{
    QByteArray image(4043, '\0');
    TestSupport::putField(image, 0, "Niccol\xf2");  // surname, o with grave accent in Windows-1252
    TestSupport::putField(image, 51, "Anna");
    TestSupport::putField(image, 102, "NCCNNA80A41H501X");
    TestSupport::putField(image, 183, "RM");
    TestSupport::putField(image, 1219, "IT60X0542811101000000123456");
    TestSupport::putField(image, 2393, "1/3/2025");
    TestSupport::putField(image, 2404, "28/02/2026");
    TestSupport::putField(image, 2415, "30");
    TestSupport::putField(image, 2419, "1250,50");
    TestSupport::putField(image, 2486, "104,21");
    TestSupport::putField(image, 2537, "/home/anna/contratto.pdf");
    TestSupport::putField(image, 3792, "Documento d'identit\xe0");
    return image;
}

struct Text {
    const char* field;
    QString text;
};
QList<Text> cardTexts()
{
    return {{"Cognome", QStringLiteral("Niccolò")},
            {"Nome", QStringLiteral("Anna")},
            {"CodFisc", QStringLiteral("NCCNNA80A41H501X")},
            {"ProvNasc", QStringLiteral("RM")},
            {"Iban", QStringLiteral("IT60X0542811101000000123456")},
            {"Decorrenza", QStringLiteral("1/3/2025")},
            {"Scadenza", QStringLiteral("28/02/2026")},
            {"Preavviso", QStringLiteral("30")},
            {"Totale", QStringLiteral("1250,50")},
            {"Rata", QStringLiteral("104,21")},
            {"File01", QStringLiteral("/home/anna/contratto.pdf")},
            {"Desc03", QStringLiteral("Documento d'identità")}};
}
}

class TestIstruttoriRecord : public QObject {
    Q_OBJECT
private slots:
    void storedCardMatchesImage()
    {
        Record r(TSchedaLavoratore);
        for (const Text& t : cardTexts())
            r.setText(t.field, QStringLiteral("  ") + t.text + QStringLiteral(" "));
        QCOMPARE(r.bytes().size(), 4043);
        QCOMPARE(r.bytes(), cardImage());
    }

    void imageLoadsBack()
    {
        Record r(TSchedaLavoratore);
        r.bytes() = cardImage();
        for (const Text& t : cardTexts())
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
        QCOMPARE(r.bytes().mid(2419, 16), QByteArray("\x0f" "123456789012345"));
        QCOMPARE(r.text("Rata"), QStringLiteral("123456789012345,00"));
    }
};

QTEST_MAIN(TestIstruttoriRecord)
#include "test_istruttori_record.moc"
