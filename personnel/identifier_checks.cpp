#include "personnel/identifier_checks.h"

#include "base/textrules.h"

#include <QVarLengthArray>

namespace {
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
int digitValue(QChar c) { return c.unicode() - '0'; }

// Values of the characters "0" to "Z" in odd and in even positions of a tax
// code: the ten digits, the seven signs from ":" to "@" (0 in both), the
// letters.
// clang-format off
constexpr std::array<unsigned char, 43> TaxCodeOddTable = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21,
    0, 0, 0, 0, 0, 0, 0,
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
constexpr std::array<unsigned char, 43> TaxCodeEvenTable = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 0, 0, 0, 0, 0, 0,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
// clang-format on
static_assert('Z' - '0' + 1 == 43);
}

const std::array<VatOffice, 104> VatOfficeTable = {{
    {"001", "Torino"},
    {"002", "Vercelli"},
    {"003", "Novara"},
    {"004", "Cuneo"},
    {"005", "Asti"},
    {"006", "Alessandria"},
    {"007", "Aosta"},
    {"008", "Imperia"},
    {"009", "Savona"},
    {"010", "Genova 1"},
    {"011", "La Spezia"},
    {"012", "Varese"},
    {"013", "Como"},
    {"014", "Sondrio"},
    {"015", "Milano 1"},
    {"016", "Bergamo"},
    {"017", "Brescia 1"},
    {"018", "Pavia"},
    {"019", "Cremona"},
    {"020", "Mantova"},
    {"021", "Bolzano"},
    {"022", "Trento"},
    {"023", "Verona"},
    {"024", "Vicenza"},
    {"025", "Belluno"},
    {"026", "Treviso"},
    {"027", "Venezia"},
    {"028", "Padova"},
    {"029", "Rovigo"},
    {"030", "Udine"},
    {"031", "Gorizia"},
    {"032", "Trieste"},
    {"033", "Piacenza"},
    {"034", "Parma"},
    {"035", "Reggio Emilia"},
    {"036", "Modena"},
    {"037", "Bologna 1"},
    {"038", "Ferrara"},
    {"039", "Ravenna"},
    {"040", "Forlì"},
    {"041", "Pesaro"},
    {"042", "Ancona"},
    {"043", "Macerata"},
    {"044", "Ascoli Piceno"},
    {"045", "Massa Carrara"},
    {"046", "Lucca"},
    {"047", "Pistoia"},
    {"048", "Firenze 1"},
    {"049", "Livorno"},
    {"050", "Pisa"},
    {"051", "Arezzo"},
    {"052", "Siena"},
    {"053", "Grosseto"},
    {"054", "Perugia"},
    {"055", "Terni"},
    {"056", "Viterbo"},
    {"057", "Rieti"},
    {"058", "Roma 1"},
    {"059", "Latina"},
    {"060", "Frosinone"},
    {"061", "Caserta"},
    {"062", "Benevento"},
    {"063", "Napoli 1"},
    {"064", "Avellino"},
    {"065", "Salerno"},
    {"066", "Aquila"},
    {"067", "Teramo"},
    {"068", "Pescara"},
    {"069", "Chieti"},
    {"070", "Campobasso"},
    {"071", "Foggia"},
    {"072", "Bari"},
    {"073", "Taranto"},
    {"074", "Brindisi"},
    {"075", "Lecce"},
    {"076", "Potenza"},
    {"077", "Matera"},
    {"078", "Cosenza"},
    {"079", "Catanzaro"},
    {"080", "Reggio Calabria"},
    {"081", "Trapani"},
    {"082", "Palermo"},
    {"083", "Messina"},
    {"084", "Agrigento"},
    {"085", "Caltanissetta"},
    {"086", "Enna"},
    {"087", "Catania"},
    {"088", "Ragusa"},
    {"089", "Siracusa"},
    {"090", "Sassari"},
    {"091", "Nuoro"},
    {"092", "Cagliari"},
    {"093", "Pordenone"},
    {"094", "Isernia"},
    {"095", "Oristano"},
    {"096", "Monza (Milano 2)"},
    {"097", "Prato (Firenze 2)"},
    {"098", "Brescia 2"},
    {"099", "Chiavari (Genova 2)"},
    {"100", "Roma 2"},
    {"101", "Bologna 2"},
    {"102", "Napoli 2"},
    {"120", "Bologna 2"},
    {"121", "Napoli 2"},
}};

bool CheckPIVA(const QString& text)
{
    if (text.size() != 11 || !TextRules::IsStrANumber(text))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; i += 2)
        sum += digitValue(text.at(i));
    for (int i = 1; i < 10; i += 2) {
        const int doubled = 2 * digitValue(text.at(i));
        sum += doubled / 10 + doubled % 10;
    }
    const int r = sum % 10;
    const int check = r == 0 ? 0 : 10 - r;
    return digitValue(text.at(10)) == check;
}

QString VatOfficeName(const QString& code)
{
    for (const VatOffice& office : VatOfficeTable)
        if (code == QLatin1String(office.code))
            return QString::fromUtf8(office.name);
    return QString();
}

bool CheckCF(const QString& text)
{
    if (text.size() != 16)
        return false;
    const QString code = TextRules::upperAZ(text);
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const ushort c = code.at(i).unicode();
        if (c < '0' || c > 'Z')
            return false;  // no value in the tables: the code cannot be right
        // i counts from 0, so an even i is an odd position.
        sum += (i % 2 == 0 ? TaxCodeOddTable : TaxCodeEvenTable)[c - '0'];
    }
    return code.at(15).unicode() == 'A' + sum % 26;
}

int Vc(const QString& text)
{
    QVarLengthArray<int, 20> digits;
    for (QChar c : text.left(20))
        if (isDigit(c))
            digits.append(digitValue(c));
    if (digits.isEmpty())
        return 0;
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = digits.size() - 2; i >= 0; --i, doubled = !doubled) {
        int v = digits[i];
        if (doubled) {
            v *= 2;
            if (v >= 10)
                v -= 9;
        }
        sum += v;
    }
    const int expected = (10 - sum % 10) % 10;
    return digits.back() == expected ? digits.front() - 2 : 0;
}

QString CardType(int r, const QString& trimmedNumber)
{
    switch (r) {
    case 1: {
        const QString prefix = trimmedNumber.left(2);
        auto among = [&prefix](std::initializer_list<const char*> prefixes) {
            for (const char* p : prefixes)
                if (prefix == QLatin1String(p))
                    return true;
            return false;
        };
        if (among({"30", "36", "38"}))
            return QStringLiteral("Diner's Club / Carte Blanche");
        if (among({"34", "37"}))
            return QStringLiteral("American Express");
        if (among({"31", "33", "35"}))
            return QStringLiteral("JCB");
        return QString();
    }
    case 2: return QStringLiteral("Visa");
    case 3: return QStringLiteral("MasterCard");
    case 4: return QStringLiteral("Discover");
    default: return QString();
    }
}

bool CheckIBAN(const QString& text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    return CalculateDigits(compact) == 1;
}

int CalculateDigits(const QString& text)
{
    QString s = TextRules::upperAZ(text);
    const qsizetype iban = s.indexOf(QLatin1String("IBAN"));
    if (iban >= 0)
        s.remove(iban, 4);
    s = ChangeAlpha(s.mid(4) + s.left(4));

    // No number worked on exceeds 9 digits: the carried remainder (at most two
    // digits) and the next piece together fill at most nine.
    int remainder = 0;
    qsizetype start = 0;
    qsizetype pieceLength = 9;
    QString carry;
    while (start < s.size()) {
        carry += s.mid(start, pieceLength);
        if (!TextRules::IsStrANumber(carry))
            return 0;
        remainder = carry.toInt() % 97;
        carry = QString::number(remainder);
        start += pieceLength;
        pieceLength = 9 - carry.size();
    }
    return remainder;
}

QString ChangeAlpha(const QString& text)
{
    QString result;
    result.reserve(2 * text.size());
    for (QChar c : text) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            result += QString::number(c.unicode() - 55);
        else
            result += c;
    }
    return result;
}
