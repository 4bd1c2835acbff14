#include "common/export_file.h"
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
        // clang-format on
    }
    void text()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ExportFile::text(cell), bytes);
    }

    // A cell of digits alone carries the text format, so that a spreadsheet
    // keeps its leading zeros and every digit; any other cell is as before.
    void digitsStayText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("piece");
        const QByteArray text = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
        const QByteArray plain = "<td style=\"text-align: left;\">";
        QTest::newRow("VAT number") << "01234567890" << text + "01234567890</td>";
        QTest::newRow("postal code") << "00184" << text + "00184</td>";
        QTest::newRow("card number of 19 digits") << "4000123412341234567" << text + "4000123412341234567</td>";
        QTest::newRow("one digit") << "7" << text + "7</td>";
        QTest::newRow("digits, trimmed") << " 0612345678 " << text + "0612345678</td>";
        QTest::newRow("digits and a blank") << "06 1234567" << plain + "06 1234567</td>";
        QTest::newRow("a sign") << "+390612345678" << plain + "+390612345678</td>";
        QTest::newRow("an amount") << "0,00" << plain + "0,00</td>";
        QTest::newRow("a date") << "05/03/2026" << plain + "05/03/2026</td>";
        QTest::newRow("letters and digits") << "IT01234567890" << plain + "IT01234567890</td>";
        QTest::newRow("other digits") << QStringLiteral("\u0663\u0664") << plain + "&#1635;&#1636;</td>";
        QTest::newRow("empty") << "" << plain + "</td>";
        // clang-format on
    }
    void digitsStayText()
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
