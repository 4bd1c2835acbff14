#include "common/export_file.h"
#include "base/textrules.h"
#include "common/fixed_text.h"

namespace ExportFile {

QByteArray text(const QString& s)
{
    // FixedText::encode gives one byte per character (a surrogate pair is
    // one character), '?' where the code page has none: walk both together.
    const QByteArray encoded = FixedText::encode(s);
    QByteArray out;
    out.reserve(encoded.size() + 16);
    int b = 0;
    char32_t previous = 0;
    for (int i = 0; i < s.size(); ++i, ++b) {
        char32_t code = s.at(i).unicode();
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
            ++i;
        }
        const bool afterBlank = previous == ' ';
        previous = code;
        switch (code) {
        case '&': out.append("&amp;"); continue;
        case '<': out.append("&lt;"); continue;
        case '>': out.append("&gt;"); continue;
        case '"': out.append("&quot;"); continue;
        // A spreadsheet reading HTML folds a run of blanks into one; a blank
        // written as a reference is kept.
        case ' ':
            if (afterBlank) {
                out.append("&#32;");
                continue;
            }
            break;
        default: break;
        }
        const char byte = encoded.at(b);
        // A lone surrogate is no character at all: it stays '?'.
        const bool lone = QChar::isSurrogate(code);
        if (byte == '?' && code != '?' && !lone)
            out.append("&#").append(QByteArray::number(static_cast<uint>(code))).append(';');
        else
            out.append(byte);
    }
    return out;
}

QByteArray build(const QString& worksheet, const QList<Column>& columns, const QList<QStringList>& rows)
{
    QByteArray f;
    f.append("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
             " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
             " xmlns=\"http://www.w3.org/TR/REC-html40\">"
             "<head>"
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
             "<!--[if gte mso 9]><xml>"
             "<x:ExcelWorkbook>"
             "<x:ExcelWorksheets>"
             "<x:ExcelWorksheet>"
             "<x:Name>");
    f.append(text(worksheet));
    f.append("</x:Name>"
             "<x:WorksheetOptions>"
             "<x:Selected/>"
             "<x:Panes>"
             "<x:Pane>"
             "<x:Number>1</x:Number>"
             "<x:ActiveRow>3</x:ActiveRow>"
             "</x:Pane>"
             "</x:Panes>"
             "<x:ProtectContents>False</x:ProtectContents>"
             "<x:ProtectObjects>False</x:ProtectObjects>"
             "<x:ProtectScenarios>False</x:ProtectScenarios>"
             "</x:WorksheetOptions>"
             "</x:ExcelWorksheet>"
             "</x:ExcelWorksheets>"
             "</x:ExcelWorkbook>"
             "</xml><![endif]-->"
             "</head>"
             "<body>"
             "<table x:str>");

    f.append("<tr>");
    for (const Column& c : columns) {
        f.append("<td style=\"text-align: left; font-weight: bold;\" width=");
        f.append(QByteArray::number(c.width)).append('>').append(text(c.header)).append("</td>");
    }
    f.append("</tr>");

    for (const QStringList& row : rows) {
        f.append("<tr>");
        for (int c = 0; c < columns.size(); ++c) {
            f.append("<td style=\"text-align: left;\">");
            if (c < row.size())
                f.append(text(TextRules::trim(row.at(c))));
            f.append("</td>");
        }
        f.append("</tr>");
    }

    f.append("</table></body></html>");
    return f;
}
}
