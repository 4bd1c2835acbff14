#include "app/manual.h"

#include "app/page_flow.h"
#include "base/pictures.h"
#include "daily/exp_turni.h"
#include "personnel/exp_istruttori.h"
#include "timetables/exp_orari.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <vector>

namespace {
const int kResolution = 300;  // dots per inch of the PDF's page space
const QString kSubject = QStringLiteral("Guida all'utilizzo del software");
const QColor kCrimson(0xDC, 0x14, 0x3C);
const QColor kBlue(0x1F, 0x4E, 0x8C);
const QColor kGrey(0x66, 0x66, 0x66);

int mm(double millimetres) { return qRound(millimetres * kResolution / 25.4); }

QFont font(const QString& family, double points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The manual's three kinds of block.
PageFlow::Style titleStyle()
{
    PageFlow::Style style;
    style.font = font(QStringLiteral("Arial"), 20, true);
    style.colour = kCrimson;
    style.spaceAfter = 14;
    style.keepWithNext = true;
    return style;
}

PageFlow::Style headingStyle()
{
    PageFlow::Style style;
    style.font = font(QStringLiteral("Arial"), 14, true);
    style.colour = kBlue;
    style.spaceBefore = 10;
    style.spaceAfter = 6;
    style.keepWithNext = true;
    return style;
}

PageFlow::Style paragraphStyle()
{
    PageFlow::Style style;
    style.font = font(QStringLiteral("Arial"), 11);
    style.colour = Qt::black;
    style.spaceAfter = 9;
    style.lineSpacing = 1.3;
    style.justify = true;
    return style;
}

// One help text flowed down the body area of the pages: its title, then its
// paragraphs, each heading of the manual before its paragraph.
std::unique_ptr<PageFlow> section(const HelpTexts::Topic& topic, QPaintDevice* device, const QSizeF& body)
{
    auto flow = std::make_unique<PageFlow>(device, body);
    const PageFlow::Style heading = headingStyle();
    const PageFlow::Style paragraph = paragraphStyle();
    flow->add(topic.title, titleStyle());
    for (int i = 0; i < topic.paragraphs.size(); ++i) {
        for (const auto& h : topic.headings)
            if (h.first == i)
                flow->add(h.second, heading);
        flow->add(topic.paragraphs[i], paragraph);
    }
    return flow;
}

void drawRunningHeadAndFoot(QPainter& p, const QRect& page, int pageNumber)
{
    p.save();
    p.setPen(kGrey);
    p.setFont(font(QStringLiteral("Arial"), 8.5));
    const int line = mm(6);
    p.drawText(QRect(page.left(), page.top(), page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Kalvenor"));
    p.drawText(QRect(page.left(), page.top(), page.width(), line), Qt::AlignRight | Qt::AlignVCenter, kSubject);
    p.setPen(QPen(QColor(0xC8, 0xD4, 0xE3), mm(0.3)));
    p.drawLine(page.left(), page.top() + line, page.right(), page.top() + line);
    p.setPen(kGrey);
    p.drawText(QRect(page.left(), page.bottom() - line, page.width(), line), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Pagina %1").arg(pageNumber));
    p.restore();
}

void drawTitlePage(QPainter& p, const QRect& page, const QList<HelpTexts::Topic>& topics,
                   const std::vector<int>& firstPages)
{
    p.save();
    int y = page.top() + mm(35);
    const int logoSize = mm(40);
    p.drawPixmap(QRect(page.center().x() - logoSize / 2, y, logoSize, logoSize), Pictures::logo(480));
    y += logoSize + mm(10);

    p.setPen(kBlue);
    p.setFont(font(QStringLiteral("Verdana"), 40, true));
    p.drawText(QRect(page.left(), y, page.width(), mm(20)), Qt::AlignCenter, QStringLiteral("Kalvenor"));
    y += mm(22);
    p.setPen(Qt::black);
    p.setFont(font(QStringLiteral("Arial"), 15));
    p.drawText(QRect(page.left(), y, page.width(), mm(10)), Qt::AlignCenter,
               QStringLiteral("Programmazione dei turni di lavoro del personale"));
    y += mm(14);
    p.setPen(kCrimson);
    p.setFont(font(QStringLiteral("Arial"), 20, true));
    p.drawText(QRect(page.left(), y, page.width(), mm(12)), Qt::AlignCenter, kSubject);
    y += mm(34);

    // Contents.
    const int left = page.left() + mm(20);
    const int right = page.right() - mm(20);
    p.setPen(kBlue);
    p.setFont(font(QStringLiteral("Arial"), 14, true));
    p.drawText(QRect(left, y, right - left, mm(9)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Indice"));
    y += mm(10);
    p.setPen(QPen(kBlue, mm(0.3)));
    p.drawLine(left, y, right, y);
    y += mm(3);
    p.setPen(Qt::black);
    p.setFont(font(QStringLiteral("Arial"), 12));
    for (int i = 0; i < topics.size(); ++i) {
        const QRect row(left, y, right - left, mm(8));
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, topics[i].title);
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(firstPages[i]));
        y += mm(8);
    }
    p.restore();
}
// QPdfWriter tells nothing of a file it cannot create: it is tried first.
bool canCreate(const QString& path)
{
    QFile probe(path);
    return probe.open(QIODevice::WriteOnly);
}

void setUp(QPdfWriter& writer)
{
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                     QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Kalvenor - ") + kSubject);
    writer.setCreator(QStringLiteral("Kalvenor"));
}

// The page's printable area, from its top-left corner.
QRect pageRect(const QPdfWriter& writer)
{
    return writer.pageLayout()
        .paintRectPixels(kResolution)
        .translated(-writer.pageLayout().paintRectPixels(kResolution).topLeft());
}

// The page number of each section's first page; the title page is page 1.
std::vector<int> firstPages(const std::vector<std::unique_ptr<PageFlow>>& sections)
{
    std::vector<int> first;
    int next = 2;
    for (const auto& flow : sections) {
        first.push_back(next);
        next += flow->pageCount();
    }
    return first;
}

// Each section's pages after the title page, under the running head.
void drawSections(QPainter& p, QPdfWriter& writer, const QRect& page, const QRect& body,
                  const std::vector<std::unique_ptr<PageFlow>>& sections)
{
    int pageNumber = 1;
    for (const auto& flow : sections) {
        for (int i = 0; i < flow->pageCount(); ++i) {
            writer.newPage();
            ++pageNumber;
            drawRunningHeadAndFoot(p, page, pageNumber);
            flow->drawPage(p, i, body.topLeft());
        }
    }
}
}

namespace Manual {

QString fileName() { return QStringLiteral("Guida.pdf"); }

QList<HelpTexts::Topic> topics()
{
    return HelpTexts::topics() << TfrmExpOrari::help() << TfrmExpIstruttori::help() << TfrmExpTurni::help();
}

bool write(const QString& path)
{
    if (!canCreate(path))
        return false;
    QPdfWriter writer(path);
    setUp(writer);
    const QRect page = pageRect(writer);
    const int headSpace = mm(12);
    const QRect body(page.left(), page.top() + headSpace, page.width(), page.height() - 2 * headSpace);

    // Every section is laid out first, so that the contents can give page numbers.
    const QList<HelpTexts::Topic> all = topics();
    std::vector<std::unique_ptr<PageFlow>> sections;
    for (const HelpTexts::Topic& topic : all)
        sections.push_back(section(topic, &writer, body.size()));

    QPainter p;
    if (!p.begin(&writer))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawTitlePage(p, page, all, firstPages(sections));
    drawSections(p, writer, page, body, sections);
    return p.end();
}
}
