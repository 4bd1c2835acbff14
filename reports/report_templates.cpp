/*
 * Builds the fixed report templates as plain data, ready to be filled by name and printed. Four of
 * them are single A4 sheets without bands: the work timetable, the shift, the weekly shift and the
 * worker card. The summary list is a page of three bands. The helpers memo, frame and line place
 * objects in millimetres from the printable area's corner. Boxes are given as left x, top y, right
 * x and height rather than width. Memos without text are slots a caller fills later.
 * addPeriodAndSite and addInstructionsToFooter append the blocks shared by the landscape sheets at
 * fixed heights.
 */
#include "reports/report_templates.h"

#include "base/textrules.h"

namespace ReportTemplates {
namespace {
const QColor kLightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor kBeige(0xF5, 0xF5, 0xDC);
const QColor kGold(0xFF, 0xD7, 0x00);
const QColor kSlateGrey(0x70, 0x80, 0x90);

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A memo from x1 to x2 across, at y down, h high.
ReportObject memo(const QString& name, double x1, double y, double x2, double h, double points, Qt::Alignment alignment,
                  const QString& text = QString())
{
    ReportObject o;
    o.kind = ReportObject::Kind::Memo;
    o.name = name;
    // The width is derived from the right edge: memo(…, 2, y, 34, …) gives a box 32 mm wide
    // starting 2 mm in.
    o.box = QRectF(x1, y, x2 - x1, h);
    o.fontSize = points;
    o.alignment = alignment;
    // An empty text leaves lines empty instead of holding one empty line.
    if (!text.isEmpty())
        o.setText(text);
    return o;
}

// A framed rectangle, filled when a colour is given.
ReportObject frame(const QString& name, double x1, double y, double x2, double h, const QColor& fill = QColor())
{
    ReportObject o;
    o.kind = ReportObject::Kind::Rectangle;
    o.name = name;
    o.box = QRectF(x1, y, x2 - x1, h);
    // The default QColor is invalid, which the header defines as no fill.
    o.fill = fill;
    o.frame = true;
    return o;
}

ReportObject line(const QString& name, double x1, double y1, double x2, double y2)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Line;
    o.name = name;
    // Built from two corners, so the drawn line goes from the first point to the second. A
    // vertical line such as (35,10)-(35,99.6) gets a zero width and a height of 89.6.
    o.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    return o;
}

QString slot(int k) { return TextRules::two(k); }

// Row 1 starts at 16 mm, just below the 10 + 5.8 = 15.8 mm header strip, and each row is 7 mm
// lower. Row 12 starts at 93, and its 6.6 mm box ends at 99.6, which is where the column lines
// stop.
double slotTop(int k) { return 16 + 7 * (k - 1); }

// Landscape A4 is 297 × 210 mm; with 10 mm margins the printable area is 277 × 190. That is why
// the landscape sheets run from 1 to 276 across and end above 190 down.
ReportPage a4Sheet(QPageLayout::Orientation orientation = QPageLayout::Landscape)
{
    ReportPage page;
    page.name = QStringLiteral("Page1");
    page.paper = QPageSize::A4;
    page.orientation = orientation;
    page.margins = QMarginsF(10, 10, 10, 10);
    return page;
}

// From the instructions down to the footer: the same on every landscape
// one-record sheet.
void addInstructionsToFooter(QList<ReportObject>& o)
{
    // Two caption-and-box pairs at 125 and 142, a signature line at 175, and a gold footer from
    // 182 to 187.8, the last object before the 190 mm printable bottom.
    o << memo(QStringLiteral("Memo35"), 1, 125, 276, 5, 9, kLeft, QStringLiteral("DISPOSIZIONI ORGANIZZATIVE"))
      << frame(QStringLiteral("shpDisposizioni"), 1, 130, 276, 6.6)
      << memo(QStringLiteral("titDisposizioni"), 2, 130, 275, 6.6, 9, kLeft);
    o << memo(QStringLiteral("Memo37"), 1, 142, 276, 5, 9, kLeft, QStringLiteral("ANNOTAZIONI"))
      << frame(QStringLiteral("shpAnnotazioni"), 1, 147, 276, 6.6)
      << memo(QStringLiteral("titAnnotazioni"), 2, 147, 275, 6.6, 9, kLeft);
    o << memo(QStringLiteral("Memo38"), 200, 159, 276, 5, 9, kLeft, QStringLiteral("FIRMA DEL RESPONSABILE:"))
      << line(QStringLiteral("linFirma"), 200, 175, 275, 175);
    o << frame(QStringLiteral("shpCalce"), 1, 182, 276, 5.8, kGold)
      << memo(QStringLiteral("txtCalce"), 2, 182, 275, 5.8, 8, Qt::AlignHCenter | Qt::AlignTop,
              QStringLiteral("Data e ora stampa"));
}

ReportObject topAligned(ReportObject o)
{
    // Keeps the horizontal part and swaps the vertical part for top: kCentre becomes centred
    // horizontally and aligned to the top.
    o.alignment = (o.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    return o;
}

// The rows of the worker card, in page order.
struct CardRow {
    const char* captionMemo;
    const char* caption;
    const char* dataMemo;  // filled from the editor
};
// Forty-one rows, one 5 mm step each. The caption names are unique within this sheet, and the
// caption texts are UTF-8, as the "€" and accented letters need, so they are read with
// QString::fromUtf8.
const CardRow kCardRows[] = {
    {"Memo1", "Cognome e nome:", "txtIstruttore"},
    {"Memo2", "Codice fiscale:", "txtCodFisc"},
    {"Memo3", "Sesso:", "txtSesso"},
    {"Memo4", "Data di nascita:", "txtDataNasc"},
    {"Memo5", "Comune di nascita:", "txtComuneNasc"},
    {"Memo6", "Partita IVA:", "txtIva"},
    {"Memo7", "Via e numero civico:", "txtIndirizzo"},
    {"Memo8", "CAP:", "txtCap"},
    {"Memo9", "Comune di residenza:", "txtComuneRes"},
    {"Memo10", "Stato civile:", "txtStato"},
    {"Memo11", "Giorni e orari disponibilità:", "txtFamiliari"},
    {"Memo12", "Recapito preferenziale:", "txtRecapito"},
    {"Memo13", "Tel. casa:", "txtTelCasa"},
    {"Memo14", "Tel cellulare:", "txtTelCel"},
    {"Memo15", "Tel. ufficio:", "txtTelUff"},
    {"Memo16", "Fax:", "txtFax"},
    {"Memo35", "E-mail:", "txtEmail"},
    {"Memo36", "Qualifica principale:", "txtQualifiche"},
    {"Memo37", "Altri titoli:", "txtProfessione"},
    {"Memo38", "IBAN:", "txtIban"},
    {"Memo39", "Intestatario C/C:", "txtIntestatario"},
    {"Memo21", "Banca:", "txtBanca"},
    {"Memo22", "Carta di credito n.", "txtCarta"},
    {"Memo23", "Scadenza carta di credito:", "txtScadeCarta"},
    {"Memo24", "Equipaggiamento assegnato:", "txtProdotti"},
    {"Memo30", "Modalità di pagamento:", "txtPagamento"},
    {"Memo17", "Note:", "txtNote"},
    {"Memo18", "Tipo documento:", "txtTipoDoc"},
    {"Memo19", "Numero documento:", "txtNumDoc"},
    {"Memo20", "Ente di rilascio:", "txtEnteRil"},
    {"Memo25", "Data di rilascio:", "txtDataRil"},
    {"Memo26", "Data di scadenza:", "txtDataSca"},
    {"Memo27", "Mansione:", "txtCodice"},
    {"Memo28", "Categoria:", "txtCategoria"},
    {"Memo29", "Livello:", "txtZona"},
    {"Memo31", "Tipo di contratto:", "txtAcquisto"},
    {"Memo32", "Data assunzione:", "txtDecorrenza"},
    {"Memo33", "Prossima scadenza:", "txtScadenza"},
    {"Memo34", "Compenso totale: €", "txtTotale"},
    {"Memo40", "Frazionamento:", "txtFrazionamento"},
    {"Memo41", "Importo rata: €", "txtRata"},
};

// Period at the left and site at the right, each a caption strip over a box.
void addPeriodAndSite(QList<ReportObject>& o)
{
    // The left block runs from 1 to 130 and the right from 135 to 276. Each has a beige caption
    // strip from 106 to 111.8 over a value box from 112 to 118.6, leaving room for the
    // instructions at 125.
    o << frame(QStringLiteral("shpPeriodo"), 1, 106, 130, 5.8, kBeige)
      << memo(QStringLiteral("Memo2"), 2, 106, 129, 5.8, 9, kCentre, QStringLiteral("PERIODO VALIDITA'"))
      << frame(QStringLiteral("shpValorePeriodo"), 1, 112, 130, 6.6)
      << memo(QStringLiteral("titPeriodo"), 2, 112, 129, 6.6, 9, kCentre);
    o << frame(QStringLiteral("shpSede"), 135, 106, 276, 5.8, kBeige)
      << memo(QStringLiteral("Memo36"), 136, 106, 275, 5.8, 9, kCentre, QStringLiteral("SEDE OPERATIVA"))
      << frame(QStringLiteral("shpValoreSede"), 135, 112, 276, 6.6)
      << memo(QStringLiteral("titSede"), 136, 112, 275, 6.6, 9, kCentre);
}
}

Report orarioDiLavoro()
{
    Report report(QStringLiteral("Orario di Lavoro"));
    ReportPage page = a4Sheet();
    QList<ReportObject>& o = page.objects;

    o << memo(QStringLiteral("titNome"), 1, 1, 276, 7.2, 12, kCentre, QStringLiteral("NOME TURNO"));

    o << frame(QStringLiteral("shpIntestazione"), 1, 10, 276, 5.8, kLightSteelBlue)
      << memo(QStringLiteral("infInizio"), 2, 10, 34, 5.8, 9, kCentre, QStringLiteral("DALLE ORE"))
      << memo(QStringLiteral("infFine"), 36, 10, 68, 5.8, 9, kCentre, QStringLiteral("ALLE ORE"))
      << memo(QStringLiteral("infAttivita"), 70, 10, 275, 5.8, 9, kCentre, QStringLiteral("ATTIVITA' DA SVOLGERE"));
    // Twelve rows, each a full-width frame holding two centred time memos and one left-aligned
    // activity memo.
    for (int k = 1; k <= 12; ++k) {
        const double y = slotTop(k);
        o << frame(QStringLiteral("shpRiga") + slot(k), 1, y, 276, 6.6)
          << memo(QStringLiteral("titInizio") + slot(k), 2, y, 34, 6.6, 9, kCentre)
          << memo(QStringLiteral("titFine") + slot(k), 36, y, 68, 6.6, 9, kCentre)
          << memo(QStringLiteral("titAttivita") + slot(k), 71, y, 274.5, 6.6, 9, kLeft);
    }
    // The column lines fall in the 2 mm gaps between the memos (34–36 and 68–70) and stop at the
    // last row's bottom.
    o << line(QStringLiteral("linInizio"), 35, 10, 35, 99.6) << line(QStringLiteral("linFine"), 69, 10, 69, 99.6);

    addPeriodAndSite(o);
    addInstructionsToFooter(o);
    report.pages() << page;
    return report;
}

Report turnoDiLavoro()
{
    Report report(QStringLiteral("Turno di Lavoro"));
    ReportPage page = a4Sheet();
    QList<ReportObject>& o = page.objects;

    o << memo(QStringLiteral("titNome"), 1, 1, 223, 7.2, 12, kLeft, QStringLiteral("NOME TURNO"))
      << memo(QStringLiteral("titData"), 226, 1, 276, 7.2, 12, Qt::AlignRight | Qt::AlignVCenter,
              QStringLiteral("DATA: GG/MM/AAAA "));

    o << frame(QStringLiteral("shpIntestazione"), 1, 10, 276, 5.8, kLightSteelBlue)
      << memo(QStringLiteral("infInizio"), 2, 10, 34, 5.8, 9, kCentre, QStringLiteral("DALLE ORE"))
      << memo(QStringLiteral("infFine"), 36, 10, 68, 5.8, 9, kCentre, QStringLiteral("ALLE ORE"))
      << memo(QStringLiteral("Memo1"), 70, 10, 177, 5.8, 9, kCentre, QStringLiteral("TURNISTI"))
      << memo(QStringLiteral("infAttivita"), 180, 10, 274.5, 5.8, 9, kCentre, QStringLiteral("ATTIVITA' DA SVOLGERE"));
    for (int k = 1; k <= 12; ++k) {
        const double y = slotTop(k);
        o << frame(QStringLiteral("shpRiga") + slot(k), 1, y, 276, 6.6)
          << memo(QStringLiteral("titInizio") + slot(k), 2, y, 34, 6.6, 9, kCentre)
          << memo(QStringLiteral("titFine") + slot(k), 36, y, 68, 6.6, 9, kCentre)
          << memo(QStringLiteral("titLavoratore") + slot(k), 71, y, 176.5, 6.6, 9, kLeft)
          << memo(QStringLiteral("titAttivita") + slot(k), 180, y, 274.5, 6.6, 9, kLeft);
    }
    // The line names come from the truncated x: linColonna35, linColonna69, linColonna178. The
    // line at 178 falls between the worker column (ending at 176.5) and the activity column
    // (starting at 180).
    for (double x : {35.0, 69.0, 178.0})
        o << line(QStringLiteral("linColonna%1").arg(int(x)), x, 10, x, 99.6);

    addPeriodAndSite(o);
    addInstructionsToFooter(o);
    report.pages() << page;
    return report;
}

Report turnoSettimanale()
{
    Report report(QStringLiteral("Turno di Lavoro"));
    ReportPage page = a4Sheet();
    QList<ReportObject>& o = page.objects;

    o << memo(QStringLiteral("titNome"), 1, 1, 159, 7.2, 12, kLeft, QStringLiteral("NOME TURNO"))
      << memo(QStringLiteral("titData"), 160, 1, 276, 7.2, 12, Qt::AlignRight | Qt::AlignVCenter,
              QStringLiteral("SETTIMANA DAL  GG/MM/AAAA  AL  GG/MM/AAAA "));

    struct Day {
        const char* caption;
        const char* text;
        const char* cells;
        double x;
    };
    // Each day column is 32 mm wide and starts 34 mm after the previous one, from 39 to 243.
    // Monday therefore ends at 71, the line at 72 follows, and Tuesday starts at 73.
    const Day days[] = {{"Memo6", "LUNEDI'", "titLun", 39},        {"Memo1", "MARTEDI'", "titMar", 73},
                        {"Memo5", "MERCOLEDI'", "titMer", 107},    {"Memo4", "GIOVEDI'", "titGio", 141},
                        {"Memo3", "VENERDI'", "titVen", 175},      {"Memo2", "SABATO", "titSab", 209},
                        {"infAttivita", "DOMENICA", "titDom", 243}};
    o << frame(QStringLiteral("shpIntestazione"), 1, 10, 276, 5.8, kLightSteelBlue)
      << memo(QStringLiteral("infInizio"), 2, 10, 18, 5.8, 8, kCentre, QStringLiteral("Dalle ore"))
      << memo(QStringLiteral("infFine"), 20, 10, 36, 5.8, 8, kCentre, QStringLiteral("Alle ore"));
    for (const Day& d : days) {
        ReportObject caption =
            memo(QLatin1String(d.caption), d.x, 10, d.x + 32, 5.8, 9, kCentre, QLatin1String(d.text));
        // Compared by address, so only the seventh entry, Sunday, gets red text.
        if (&d == &days[6])
            caption.textColour = Qt::red;
        o << caption;
    }
    for (int k = 1; k <= 12; ++k) {
        const double y = slotTop(k);
        o << frame(QStringLiteral("shpRiga") + slot(k), 1, y, 276, 6.6)
          << memo(QStringLiteral("titInizio") + slot(k), 2, y, 18, 6.6, 9, kCentre)
          << memo(QStringLiteral("titFine") + slot(k), 20, y, 36, 6.6, 9, kCentre);
        for (const Day& d : days)
            o << memo(QLatin1String(d.cells) + slot(k), d.x, y, d.x + 32, 6.6, 9, kLeft);
    }
    // The lines at 19 and 37 close the two 16 mm time columns (2–18 and 20–36). The other six
    // lines sit between consecutive day columns.
    for (double x : {19.0, 37.0, 72.0, 106.0, 140.0, 174.0, 208.0, 242.0})
        o << line(QStringLiteral("linColonna%1").arg(int(x)), x, 10, x, 99.6);

    // Unlike the other landscape sheets there is no period block: the site strip spans the whole
    // width, and its value is left-aligned.
    o << frame(QStringLiteral("shpSede"), 1, 106, 276, 5.8, kBeige)
      << memo(QStringLiteral("Memo36"), 2, 106, 275, 5.8, 9, kCentre, QStringLiteral("SEDE OPERATIVA"))
      << frame(QStringLiteral("shpValoreSede"), 1, 112, 276, 6.6)
      << memo(QStringLiteral("titSede"), 2, 112, 275, 6.6, 9, kLeft);
    addInstructionsToFooter(o);
    report.pages() << page;
    return report;
}

Report schedaLavoratore()
{
    Report report(QStringLiteral("Scheda Lavoratore"));
    ReportPage page = a4Sheet(QPageLayout::Portrait);
    QList<ReportObject>& o = page.objects;

    // The title memo is inset 1 mm from the top and aligned to the top, so its 4.2 mm box sits
    // inside the 5.8 mm blue strip.
    o << frame(QStringLiteral("shpArcataSup"), 1, 1, 189, 5.8, kLightSteelBlue)
      << topAligned(memo(QStringLiteral("titArcataSup"), 2, 2, 187.8, 4.2, 9, kCentre,
                         QStringLiteral("SCHEDA INFORMATIVA LAVORATORE")));

    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    int k = 0;
    for (const CardRow& row : kCardRows) {
        // k is read before it is incremented, so the first row is at y = 7. slot then receives the
        // incremented value, so row names start at 1. The last row (k = 40) is at 207 and ends at
        // 211.6, where the column line stops.
        const double y = 7 + 5 * k++;
        o << frame(QStringLiteral("shpRiga") + slot(k), 1, y, 189, 4.6)
          << memo(QLatin1String(row.captionMemo), 2, y + 0.5, 39.8, 3.5, 7, topLeft, QString::fromUtf8(row.caption))
          << memo(QLatin1String(row.dataMemo), 44, y + 0.5, 188, 3.5, 7, topLeft);
    }
    o << line(QStringLiteral("linColonna"), 42, 7, 42, 211.6);

    // On portrait A4 the printable height is 277 mm, so the gold footer at 217 sits well above the
    // bottom.
    o << frame(QStringLiteral("shpCalce"), 1, 217, 189, 5.8, kGold)
      << topAligned(
             memo(QStringLiteral("txtCalce"), 2, 218, 187.8, 4.2, 8, kCentre, QStringLiteral("Data e ora stampa")));
    report.pages() << page;
    return report;
}

Report riepilogoDati()
{
    Report report(QStringLiteral("Riepilogo dati"));
    ReportPage page = a4Sheet();
    // Every band object spans the full printable width that the page reports for its paper and
    // orientation.
    const double width = page.printableSize().width();

    ReportObject title = memo(QStringLiteral("txtTitolo"), 0, 0, width, 6.5, 9, kCentre, QStringLiteral("Riepilogo"));
    title.fontFamily = QStringLiteral("Verdana");
    title.bold = true;
    title.textColour = Qt::white;
    title.fill = kSlateGrey;
    page.bands << ReportBand{ReportBand::Kind::Title, QStringLiteral("ReportTitle"), 8, {title}};

    // Height 0 and top alignment, since the band's height and lineHeight set the space rather than
    // the memo's box. lineHeight converts report units (1/96 inch) to millimetres: 96 units would
    // give 25.4 mm.
    ReportObject lines = memo(QStringLiteral("txtRiepilogo"), 0, 0, width, 0, 8, Qt::AlignLeft | Qt::AlignTop);
    lines.fontFamily = QStringLiteral("Courier New");
    lines.lineHeight = ReportUnits::toMm(listLineUnits);
    // The master band's height is also given in report units and converted, for example 48 units
    // to 12.7 mm.
    page.bands << ReportBand{ReportBand::Kind::MasterData,
                             QStringLiteral("MasterData"),
                             ReportUnits::toMm(listBandExtraUnits),
                             {lines}};

    // Texts are never interpreted, so "[DATE]" prints as written unless a caller replaces the
    // memo's text.
    ReportObject footer = memo(QStringLiteral("txtPagina"), 0, 1.5, width, 6.5, 8, kCentre,
                               QStringLiteral("Stampa eseguita in data [DATE]"));
    footer.fontFamily = QStringLiteral("Verdana");
    footer.bold = true;
    footer.textColour = Qt::white;
    footer.fill = kSlateGrey;
    page.bands << ReportBand{ReportBand::Kind::Footer, QStringLiteral("Footer"), 8, {footer}};

    report.pages() << page;
    return report;
}
}
