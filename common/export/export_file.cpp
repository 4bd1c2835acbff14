#include "common/export/export_file.h"

#include "base/textrules.h"
#include "common/records/fixed_text.h"

namespace ExportFile {

namespace {
// Most cells are plain text that reaches the file as it stands: printable
// ASCII with no markup character and no run of blanks.
template <class Char>
bool plain(const Char* c, qsizetype size)
{
    Char previous = 0;
    for (const Char* const end = c + size; c != end; previous = *c++) {
        if (*c < ' ' || *c > '~' || *c == '&' || *c == '<' || *c == '>' || *c == '"')
            return false;
        if (*c == ' ' && previous == ' ')
            return false;
    }
    return true;
}
}

void appendCell(QByteArray& out, const QString& cell)
{
    const QString s = TextRules::trim(cell);
    if (plain(reinterpret_cast<const char16_t*>(s.constData()), s.size())) {
        const qsizetype at = out.size();
        out.resize(at + s.size());
        char* to = out.data() + at;
        for (const QChar c : s)
            *to++ = char(c.unicode());
        return;
    }
    out.append(text(s));
}

bool appendPlain(QByteArray& out, QByteArrayView bytes)
{
    if (!plain(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        return false;
    out.append(bytes);
    return true;
}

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
        // A tab or a line break that a record holds (written by another
        // program) would break the row's line; as a reference it stays text.
        case '\t': out.append("&#9;"); continue;
        case '\n': out.append("&#10;"); continue;
        case '\r': out.append("&#13;"); continue;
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

QByteArray start(const QString& worksheet, const QList<Column>& columns)
{
    QByteArray f;
    f.append(
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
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
    f.append(
        "</x:Name>"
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
    return f;
}

void appendRow(QByteArray& out, int columns, const std::function<void(int, QByteArray&)>& cell)
{
    static constexpr QByteArrayView kStart("<td style=\"text-align: left;\"");
    // A spreadsheet reads a cell that looks like a number, a formula or the
    // like as such, the table's x:str notwithstanding: the leading zeros of a
    // VAT number, the sign of a phone number, the digits of a card number
    // beyond the fifteenth, a document number such as 1E5 would be lost.
    // This attribute (Italian, text format) keeps every cell as written;
    // programs that do not know it pass over it. An empty cell goes without,
    // so that what is typed there later is read as usual.
    static constexpr QByteArrayView kAsText(" sdnum=\"1040;0;@\"");
    out.append("<tr>");
    for (int c = 0; c < columns; ++c) {
        out.append(kStart);
        const qsizetype tagEnd = out.size();
        out.append('>');
        cell(c, out);
        if (out.size() > tagEnd + 1)
            out.insert(tagEnd, kAsText);
        out.append("</td>");
    }
    out.append("</tr>");
}

QByteArray end() { return QByteArrayLiteral("</table></body></html>"); }

QByteArray build(const QString& worksheet, const QList<Column>& columns, const QList<QStringList>& rows)
{
    QByteArray f = start(worksheet, columns);
    for (const QStringList& row : rows)
        appendRow(f, int(columns.size()), [&row](int c, QByteArray& out) {
            if (c < row.size())
                appendCell(out, row.at(c));
        });
    f.append(end());
    return f;
}
}
