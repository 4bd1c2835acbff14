#include "base/messages.h"
#include "base/misc.h"
#include "base/textrules.h"
#include "common/export/export_window.h"
#include "common/records/record.h"
#include "personnel/exp_istruttori.h"
#include "personnel/istruttori_record.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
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

// The rows of a CSV file that quotes every text cell: each cell's text, and
// whether it was quoted (a number is not).
struct CsvCell {
    QString text;
    bool quoted = false;
};
QList<QList<CsvCell>> parseCsv(const QString& csv)
{
    QList<QList<CsvCell>> rows(1);
    CsvCell cell;
    bool inQuotes = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"') && i + 1 < csv.size() && csv.at(i + 1) == QLatin1Char('"'))
                cell.text += csv.at(++i);
            else if (c == QLatin1Char('"'))
                inQuotes = false;
            else
                cell.text += c;
        } else if (c == QLatin1Char('"')) {
            inQuotes = cell.quoted = true;
        } else if (c == QLatin1Char(',')) {
            rows.last() << std::exchange(cell, CsvCell());
        } else if (c == QLatin1Char('\n')) {
            rows.last() << std::exchange(cell, CsvCell());
            rows.append(QList<CsvCell>());
        } else if (c != QLatin1Char('\r')) {
            cell.text += c;
        }
    }
    if (!rows.last().isEmpty() || !cell.text.isEmpty() || cell.quoted)
        rows.last() << cell;
    else
        rows.removeLast();
    return rows;
}

// The export as a spreadsheet program's HTML import reads it, saved as CSV
// with each cell as the sheet shows it. `options` are the import's: its
// language, and whether it looks for dates and exponents.
QString throughSpreadsheet(const QString& soffice, const QString& file, const QString& options, const QString& locale)
{
    QTemporaryDir home;  // its own profile: tests that run at once do not meet
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + home.path() + QStringLiteral("/profile"),
                            QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarCalc)") + options,
                            QStringLiteral("--convert-to"),
                            // comma, double quote, UTF-8, quote every text cell, cells as shown
                            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1040,true,false,true"),
                            QStringLiteral("--outdir"), home.path(), file});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(TestSupport::readBytes(home.path() + QStringLiteral("/")
                                                    + QFileInfo(file).completeBaseName() + QStringLiteral(".csv")));
}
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

    // Every cell reads back in a spreadsheet as the grid holds it, as text,
    // whatever it looks like: a number, a date, a formula. Read by an Italian
    // import, and by an English one that looks for dates and exponents.
    void readsBackAsStored_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("locale");
        QTest::newRow("Italian") << QString() << QStringLiteral("it_IT.UTF-8");
        QTest::newRow("English, dates and exponents")
            << QStringLiteral(":1033 true true") << QStringLiteral("en_US.UTF-8");
    }
    void readsBackAsStored()
    {
        QFETCH(QString, options);
        QFETCH(QString, locale);
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed (scripts/test installs it)");
        // clang-format off
        const QStringList values = {
            "+390612345678", "-0123", "1E5", "1e-5", "1.5E+10", "0612345678", "00184", "4000123412341234567",
            "05/03/2026", "2026-03-05", "5/3", "12:30", "12%", "12,5%", "1,5", "0,00", "1.234,56", "1.000", "0.5",
            "(123)", QStringLiteral("€ 5"), "$5", "=1+1", "+5", "-1", "-", "TRUE", "VERO", "'abc", "#N/D",
            "a  b", "1  000", "a & b <c>", QStringLiteral("Forlì"), QStringLiteral("Ω 7"), "  7  ", "3-4", "1/2",
            // written by another program
            "Rossi\nBianchi", "Rossi\r\nBianchi", "a\rb", "a\tb", "1\n2"};
        // clang-format on
        QList<Fields> cards;
        for (const QString& v : values)
            cards.append({{"Cognome", v}, {"TelCel", v}, {"NumDoc", v}, {"Note", v}});
        TestSupport::ProgramFolder folder;
        TestSupport::appendRecords(folder.path(Dipendenti::fileName()), TSchedaLavoratore, cards);
        TfrmExpIstruttori w(nullptr);
        w.show();
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);

        const QList<QList<CsvCell>> rows = parseCsv(
            throughSpreadsheet(soffice, folder.path(QStringLiteral("Personale_Interno.xls")), options, locale));
        QAbstractItemModel* grid = w.window().grid()->model();
        QCOMPARE(rows.size(), grid->rowCount() + 1);
        QStringList wrong;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QCOMPARE(rows.at(r + 1).size(), grid->columnCount() - 1);
            for (int c = 1; c < grid->columnCount(); ++c) {
                const QString stored = TextRules::trim(grid->index(r, c).data().toString());
                const CsvCell& read = rows.at(r + 1).at(c - 1);
                // The spreadsheet's cell keeps a line break as one LF, and a tab as a blank.
                const QString asRead = QString(stored)
                                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                           .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                           .replace(QLatin1Char('\t'), QLatin1Char(' '));
                if (read.text != asRead || read.quoted != !stored.isEmpty())
                    wrong << QStringLiteral("%1 read as %2%3").arg(stored, read.text, read.quoted ? "" : " (number)");
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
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
