#include "base/messages.h"
#include "base/misc.h"
#include "common/export_window.h"
#include "common/record.h"
#include "personnel/exp_istruttori.h"
#include "personnel/istruttori_record.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// The personnel export: its columns and its file; the flow is the shared
// export window's.

namespace {
using TestSupport::Fields;

// Every field of the card holds its own name, so that each cell shows where it comes from.
Fields everyField(const QString& tag)
{
    Fields fields;
    for (int i = 0; i < TSchedaLavoratore.count; ++i)
        fields.append(
            {TSchedaLavoratore.fields[i].name,
             QString::fromLatin1(TSchedaLavoratore.fields[i].name).left(TSchedaLavoratore.fields[i].capacity - 1)
                 + tag});
    return fields;
}

QToolButton* button(QWidget* w, const char* name) { return w->findChild<QToolButton*>(QString::fromLatin1(name)); }
}

class TestExpIstruttori : public QObject {
    Q_OBJECT
    QStringList opened_;

private slots:
    void init()
    {
        Messages::startRecording();
        opened_.clear();
        TMisc::setOpenerForTests([this](const QString& target) { opened_.append(target); });
    }
    void cleanup() { TestSupport::resetSeams(); }

    // Three cards on screen and in the file, byte for byte: every exported
    // field in its column, the cells trimmed, "&" and "<" escaped, the
    // fields that are not exported left out.
    void goldenFile()
    {
        TestSupport::ProgramFolder folder;
        TestSupport::appendRecords(folder.path(Dipendenti::fileName()), TSchedaLavoratore,
                                   {everyField(QStringLiteral("1")),
                                    {{"Cognome", "Verdi"},
                                     {"Nome", ""},
                                     {"ComuneNasc", QStringLiteral("Forlì")},
                                     {"Note", "a & b <c>"}},
                                    {{"Cognome", "  De Luca "},
                                     {"Nome", " Anna"},
                                     {"Iva", "01234567890"},
                                     {"TelCasa", "0612345678"},
                                     {"NumDoc", "4000123412341234567"},
                                     {"Iban", "IT60X0542811101000000123456"}}});

        TfrmExpIstruttori w(nullptr);
        w.show();
        QTableView* grid = w.window().grid();
        QAbstractItemModel* cells = grid->model();
        QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio lavoratori in Microsoft Excel"));
        QCOMPARE(cells->rowCount(), 3);
        QCOMPARE(cells->columnCount(), 26);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(cells->index(r, 0).data().toString(), QString::number(r + 1));
        QCOMPARE(cells->index(0, 1).data().toString(), QStringLiteral("Cognome1 Nome1"));
        QCOMPARE(cells->index(1, 1).data().toString(), QStringLiteral("Verdi "));
        QCOMPARE(cells->index(2, 1).data().toString(), QStringLiteral("De Luca Anna"));

        // The columns that take typing, and no other.
        QStringList typed;
        for (int c = 0; c < cells->columnCount(); ++c)
            if (cells->flags(cells->index(0, c)) & Qt::ItemIsEditable)
                typed << w.window().description().columns.at(c - 1).name;
        QCOMPARE(typed, (QStringList{"colIva", "colComuneRes", "colTelCasa", "colIban", "colTipoDoc", "colNumDoc",
                                     "colEnteRil", "colDataRil", "colCodice", "colNote"}));

        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        const QByteArray expected =
            TestSupport::readBytes(QStringLiteral(KALVENOR_TEST_DATA "/export_personale_interno.xls"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(TestSupport::readBytes(folder.path(QStringLiteral("Personale_Interno.xls"))), expected);
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(opened_, QStringList{QLatin1Char('"') + folder.path(QStringLiteral("Personale_Interno.xls"))
                                      + QLatin1Char('"')});
    }

    void help()
    {
        TestSupport::ProgramFolder folder;
        TfrmExpIstruttori w(nullptr);
        w.show();
        const TestSupport::OpenedHelp help = TestSupport::helpThrough(button(&w, "cmdGuida"));
        QCOMPARE(help.title, QStringLiteral("Esportazione archivio lavoratori in Microsoft Excel."));
        QCOMPARE(QString(help.text).remove(QLatin1Char('\r')).split(QStringLiteral("\n\n")).size(), 3);
    }
};

QTEST_MAIN(TestExpIstruttori)
#include "test_exp_istruttori.moc"
