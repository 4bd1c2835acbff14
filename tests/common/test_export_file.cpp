#include "common/export/export_file.h"
#include "support/testsupport.h"

#include <QtTest>

class TestExportFile : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    // How a cell's text reaches the file: escaped, in Windows-1252, nothing lost.
    void text_data()
    {
        // clang-format off
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << "Turno 1" << QByteArray("Turno 1");
        QTest::newRow("markup") << "<b>a & b</b> \"x\" 'y'" << QByteArray("&lt;b&gt;a &amp; b&lt;/b&gt; &quot;x&quot; 'y'");
        QTest::newRow("an entity stays text") << "&amp;" << QByteArray("&amp;amp;");
        QTest::newRow("code page") << QStringLiteral("è € à") << QByteArray("\xE8 \x80 \xE0");
        QTest::newRow("question mark") << "chi?" << QByteArray("chi?");
        QTest::newRow("outside the code page") << QStringLiteral("Ωx") << QByteArray("&#937;x");
        QTest::newRow("beyond 16 bits") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b") << QByteArray("a&#128512;b");
        QTest::newRow("two blanks") << "Dalle  alle" << QByteArray("Dalle &#32;alle");
        QTest::newRow("three blanks, single ones") << "a   b c" << QByteArray("a &#32;&#32;b c");
        QTest::newRow("blank after a reference") << QStringLiteral("Ω  x") << QByteArray("&#937; &#32;x");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "z" << QByteArray("?z");
        // A tab or a line break that a record holds keeps the row on one line.
        QTest::newRow("tab") << "Pulizia\tsala" << QByteArray("Pulizia&#9;sala");
        QTest::newRow("line break") << "Rossi\nBianchi" << QByteArray("Rossi&#10;Bianchi");
        QTest::newRow("carriage return and line break") << "a\r\nb" << QByteArray("a&#13;&#10;b");
        QTest::newRow("blank and line break") << "a \n b" << QByteArray("a &#10; b");
        // clang-format on
    }
    void text()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ExportFile::text(cell), bytes);
    }

    // Every cell that holds text carries the text format, so that a
    // spreadsheet shows it as written, never as a number, a date or a formula;
    // an empty cell goes without.
    void cellsStayText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("piece");
        const QByteArray text = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
        QTest::newRow("VAT number") << "01234567890" << text + "01234567890</td>";
        QTest::newRow("postal code") << "00184" << text + "00184</td>";
        QTest::newRow("card number of 19 digits") << "4000123412341234567" << text + "4000123412341234567</td>";
        QTest::newRow("one digit") << "7" << text + "7</td>";
        QTest::newRow("digits, trimmed") << " 0612345678 " << text + "0612345678</td>";
        QTest::newRow("digits and a blank") << "06 1234567" << text + "06 1234567</td>";
        QTest::newRow("a sign") << "+390612345678" << text + "+390612345678</td>";
        QTest::newRow("an exponent") << "1E5" << text + "1E5</td>";
        QTest::newRow("an amount") << "0,00" << text + "0,00</td>";
        QTest::newRow("a date") << "05/03/2026" << text + "05/03/2026</td>";
        QTest::newRow("a formula") << "=1+1" << text + "=1+1</td>";
        QTest::newRow("letters and digits") << "IT01234567890" << text + "IT01234567890</td>";
        QTest::newRow("escaped") << "a & b" << text + "a &amp; b</td>";
        QTest::newRow("a line break inside") << "Rossi\r\nBianchi" << text + "Rossi&#13;&#10;Bianchi</td>";
        QTest::newRow("breaks around, trimmed") << "\t\nx\r\n" << text + "x</td>";
        QTest::newRow("other digits") << QStringLiteral("\u0663\u0664") << text + "&#1635;&#1636;</td>";
        QTest::newRow("empty") << "" << QByteArray("<td style=\"text-align: left;\"></td>");
        QTest::newRow("blanks alone") << "   " << QByteArray("<td style=\"text-align: left;\"></td>");
        // clang-format on
    }
    void cellsStayText()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, piece);
        QByteArray row;
        ExportFile::appendRow(row, 1, [&cell](int, QByteArray& out) { ExportFile::appendCell(out, cell); });
        QCOMPARE(row, "<tr>" + piece + "</tr>");
    }
};

QTEST_MAIN(TestExportFile)
#include "test_export_file.moc"
