#include "reports/report_templates.h"

namespace ReportTemplates {
namespace {
const QColor kLightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor kBeige(0xF5, 0xF5, 0xDC);
const QColor kGold(0xFF, 0xD7, 0x00);
const QColor kSlateGrey(0x70, 0x80, 0x90);

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A memo from x1 to x2 across, at y down, h high.
ReportObject memo(const QString& name, double x1, double y, double x2, double h, double points,
                  Qt::Alignment alignment, const QString& text = QString())
{
    ReportObject o;
    o.kind = ReportObject::Kind::Memo;
    o.name = name;
    o.box = QRectF(x1, y, x2 - x1, h);
    o.fontSize = points;
    o.alignment = alignment;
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
    o.fill = fill;
    o.frame = true;
    return o;
}

ReportObject line(const QString& name, double x1, double y1, double x2, double y2)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Line;
    o.name = name;
    o.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    return o;
}

QString slot(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

double slotTop(int k) { return 16 + 7 * (k - 1); }

ReportPage landscapeSheet()
{
    ReportPage page;
    page.name = QStringLiteral("Page1");
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Landscape;
    page.margins = QMarginsF(10, 10, 10, 10);
    return page;
}

// From the instructions down to the footer: the same on every landscape
// one-record sheet.
void addInstructionsToFooter(QList<ReportObject>& o)
{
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

// Period at the left and site at the right, each a caption strip over a box.
void addPeriodAndSite(QList<ReportObject>& o)
{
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
    ReportPage page = landscapeSheet();
    QList<ReportObject>& o = page.objects;

    o << memo(QStringLiteral("titNome"), 1, 1, 276, 7.2, 12, kCentre, QStringLiteral("NOME TURNO"));

    o << frame(QStringLiteral("shpIntestazione"), 1, 10, 276, 5.8, kLightSteelBlue)
      << memo(QStringLiteral("infInizio"), 2, 10, 34, 5.8, 9, kCentre, QStringLiteral("DALLE ORE"))
      << memo(QStringLiteral("infFine"), 36, 10, 68, 5.8, 9, kCentre, QStringLiteral("ALLE ORE"))
      << memo(QStringLiteral("infAttivita"), 70, 10, 275, 5.8, 9, kCentre, QStringLiteral("ATTIVITA' DA SVOLGERE"));
    for (int k = 1; k <= 12; ++k) {
        const double y = slotTop(k);
        o << frame(QStringLiteral("shpRiga") + slot(k), 1, y, 276, 6.6)
          << memo(QStringLiteral("titInizio") + slot(k), 2, y, 34, 6.6, 9, kCentre)
          << memo(QStringLiteral("titFine") + slot(k), 36, y, 68, 6.6, 9, kCentre)
          << memo(QStringLiteral("titAttivita") + slot(k), 71, y, 274.5, 6.6, 9, kLeft);
    }
    o << line(QStringLiteral("linInizio"), 35, 10, 35, 99.6) << line(QStringLiteral("linFine"), 69, 10, 69, 99.6);

    addPeriodAndSite(o);
    addInstructionsToFooter(o);
    report.pages() << page;
    return report;
}

Report riepilogoDati()
{
    Report report(QStringLiteral("Riepilogo dati"));
    ReportPage page = landscapeSheet();
    const double width = page.printableSize().width();

    ReportObject title = memo(QStringLiteral("txtTitolo"), 0, 0, width, 6.5, 9, kCentre, QStringLiteral("Riepilogo"));
    title.fontFamily = QStringLiteral("Verdana");
    title.bold = true;
    title.textColour = Qt::white;
    title.fill = kSlateGrey;
    page.bands << ReportBand{ReportBand::Kind::Title, QStringLiteral("ReportTitle"), 8, {title}};

    ReportObject lines = memo(QStringLiteral("txtRiepilogo"), 0, 0, width, 0, 8, Qt::AlignLeft | Qt::AlignTop);
    lines.fontFamily = QStringLiteral("Courier New");
    lines.lineHeight = ReportUnits::toMm(listLineUnits);
    page.bands << ReportBand{ReportBand::Kind::MasterData, QStringLiteral("MasterData"),
                             ReportUnits::toMm(listBandExtraUnits), {lines}};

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
