#pragma once
#include "support/testsupport.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One worker card laid out by hand, byte for byte, at the register's offsets,
// and the texts that make it.
namespace WorkerCardFixture {

inline QByteArray image()
{
    QByteArray image(4043, '\0');
    TestSupport::putField(image, 0, "Niccol\xf2");  // o with grave accent in Windows-1252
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
inline QList<Text> texts()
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
