#include "app/manual.h"
#include "common/help_texts.h"
#include "base/look.h"
#include "base/pictures.h"
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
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

// One help text laid out as flowing text in the body area of the pages.
std::unique_ptr<QTextDocument> sectionDocument(const HelpTexts::Topic& topic, QPaintDevice* device, const QSizeF& body)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(device);
    doc->setDefaultFont(font(QStringLiteral("Arial"), 11));
    doc->setDocumentMargin(0);
    doc->setPageSize(body);
    QString html =
        QStringLiteral(
            "<html><body>"
            "<h1 style=\"color:%1; font-family:Arial; font-size:20pt; font-weight:bold; margin-bottom:14pt;\">%2</h1>")
            .arg(kCrimson.name(), topic.title.toHtmlEscaped());
    for (int i = 0; i < topic.paragraphs.size(); ++i) {
        const QString& p = topic.paragraphs[i];
        for (const auto& heading : topic.headings) {
            if (heading.first == i)
                html += QStringLiteral(
                            "<h2 style=\"color:%1; font-family:Arial; font-size:14pt; font-weight:bold; "
                            "margin-top:10pt; margin-bottom:6pt;\">%2</h2>")
                            .arg(kBlue.name(), heading.second.toHtmlEscaped());
        }
        html += QStringLiteral("<p align=\"justify\" style=\"margin-bottom:9pt; line-height:130%;\">%1</p>")
                    .arg(p.toHtmlEscaped());
    }
    html += QStringLiteral("</body></html>");
    doc->setHtml(html);
    return doc;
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
}

namespace Manual {

QString fileName() { return QStringLiteral("Guida.pdf"); }

bool write(const QString& path)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(path);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                     QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Kalvenor - ") + kSubject);
    writer.setCreator(QStringLiteral("Kalvenor"));

    const QRect page = writer.pageLayout()
                           .paintRectPixels(kResolution)
                           .translated(-writer.pageLayout().paintRectPixels(kResolution).topLeft());
    const int headSpace = mm(12);
    const QRect body(page.left(), page.top() + headSpace, page.width(), page.height() - 2 * headSpace);

    // Lay out every section first, so that the contents can give page numbers.
    const QList<HelpTexts::Topic> topics = HelpTexts::topics();
    std::vector<std::unique_ptr<QTextDocument>> documents;
    std::vector<int> firstPages;
    int next = 2;
    for (const HelpTexts::Topic& topic : topics) {
        documents.push_back(sectionDocument(topic, &writer, body.size()));
        firstPages.push_back(next);
        next += documents.back()->pageCount();
    }

    QPainter p;
    if (!p.begin(&writer))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawTitlePage(p, page, topics, firstPages);

    int pageNumber = 1;
    for (const auto& doc : documents) {
        for (int i = 0; i < doc->pageCount(); ++i) {
            writer.newPage();
            ++pageNumber;
            drawRunningHeadAndFoot(p, page, pageNumber);
            p.save();
            p.translate(body.left(), body.top() - i * body.height());
            const QRectF clip(0, i * body.height(), body.width(), body.height());
            doc->drawContents(&p, clip);
            p.restore();
        }
    }
    return p.end();
}
}
