#include "reports/report.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kEpsilon = 1e-6;
constexpr double kThinLineMm = 0.25;
constexpr double kGapXMm = 0.5;  // text never touches the frame
constexpr double kGapYMm = 0.25;

template <typename Fn>
auto* eachObject(QList<ReportPage>& pages, Fn match)
{
    for (ReportPage& page : pages) {
        for (ReportObject& o : page.objects)
            if (match(o))
                return &o;
        for (ReportBand& band : page.bands)
            for (ReportObject& o : band.objects)
                if (match(o))
                    return &o;
    }
    return static_cast<ReportObject*>(nullptr);
}

// A memo's text is one line: line breaks and other control characters show
// as blanks, the way a one-line box shows them.
QString oneLine(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return r;
}

// Draws one line of text in its box without wrapping. Only the characters
// that fall inside the box are drawn (and the box clips them), so what lies
// beyond the box is neither visible nor present in the document at all.
void drawTextLine(QPainter& painter, const QFontMetricsF& fm, const QRectF& box, double gapX, double gapY,
                  const QString& raw, Qt::Alignment alignment)
{
    const QString text = oneLine(raw);
    if (text.isEmpty())
        return;
    const double left = box.left() + gapX;
    const double right = box.right() - gapX;
    const double width = fm.horizontalAdvance(text);
    double x;
    if (alignment & Qt::AlignRight)
        x = right - width;
    else if (alignment & Qt::AlignHCenter)
        x = left + (right - left - width) / 2;
    else
        x = left;

    double baseline;
    if (alignment & Qt::AlignTop)
        baseline = box.top() + gapY + fm.ascent();
    else if (alignment & Qt::AlignBottom)
        baseline = box.bottom() - gapY - fm.descent();
    else
        baseline = box.top() + (box.height() - fm.height()) / 2 + fm.ascent();

    if (x >= box.left() - kEpsilon && x + width <= box.right() + kEpsilon) {
        painter.drawText(QPointF(x, baseline), text);
        return;
    }

    // Too wide: keep the whole characters (graphemes) that touch the box.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype first = -1, end = 0;
    double pos = x;
    qsizetype start = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next != -1; next = graphemes.toNextBoundary()) {
        const double advance = fm.horizontalAdvance(text.mid(start, next - start));
        if (pos + advance > box.left() && pos < box.right()) {
            if (first < 0)
                first = start;
            end = next;
        }
        pos += advance;
        start = next;
    }
    if (first < 0)
        return;
    const double firstX = x + fm.horizontalAdvance(text.left(first));
    painter.drawText(QPointF(firstX, baseline), text.mid(first, end - first));
}
}

QPageLayout ReportPage::layout() const
{
    return QPageLayout(QPageSize(paper), orientation, margins, QPageLayout::Millimeter);
}

QSizeF ReportPage::printableSize() const { return layout().paintRect(QPageLayout::Millimeter).size(); }

ReportObject* Report::findObject(const QString& name)
{
    return eachObject(pages_, [&](const ReportObject& o) { return o.name == name; });
}

const ReportObject* Report::findObject(const QString& name) const
{
    return const_cast<Report*>(this)->findObject(name);
}

ReportBand* Report::findBand(const QString& name)
{
    for (ReportPage& page : pages_)
        for (ReportBand& band : page.bands)
            if (band.name == name)
                return &band;
    return nullptr;
}

ReportPage* Report::findPage(const QString& name)
{
    for (ReportPage& page : pages_)
        if (page.name == name)
            return &page;
    return nullptr;
}

bool Report::setMemoText(const QString& memo, const QString& text)
{
    ReportObject* o = findObject(memo);
    if (!o || !o->isMemo())
        return false;
    o->setText(text);
    return true;
}

bool Report::setMemoLines(const QString& memo, const QStringList& lines, double heightMm)
{
    ReportObject* o = findObject(memo);
    if (!o || !o->isMemo())
        return false;
    o->lines = lines;
    o->box.setHeight(heightMm);
    return true;
}

bool Report::setPageOrientation(const QString& page, QPageLayout::Orientation orientation)
{
    ReportPage* p = findPage(page);
    if (!p)
        return false;
    p->orientation = orientation;
    return true;
}

namespace {
// The sheets of a page with bands: each band goes under the one before, on
// a new sheet when it does not fit, and a master band with lines to spare
// splits between its memo's lines. Every sheet also holds the page's own
// objects.
class SheetFlow {
public:
    SheetFlow(const ReportPage& page, QList<QList<ReportObject>>& sheets)
        : page_(page), sheets_(sheets), sheet_(page.objects), pageHeight_(page.printableSize().height())
    {
    }

    void add(const ReportBand& band)
    {
        const ReportObject* stretch = stretchingMemo(band);
        if (!stretch || stretch->lines.isEmpty() || fits(band.height))
            addWhole(band);
        else
            addSplit(band, *stretch);
    }

    // The last sheet, however little it holds.
    void finish() { sheets_.append(sheet_); }

private:
    // The memo of a master band that may split: the one with most lines.
    static const ReportObject* stretchingMemo(const ReportBand& band)
    {
        const ReportObject* stretch = nullptr;
        if (band.kind == ReportBand::Kind::MasterData)
            for (const ReportObject& o : band.objects)
                if (o.isMemo() && o.lineHeight > 0 && (!stretch || o.lines.size() > stretch->lines.size()))
                    stretch = &o;
        return stretch;
    }

    bool fits(double height) const { return y_ + height <= pageHeight_ + kEpsilon; }

    void addWhole(const ReportBand& band)
    {
        if (sheetHasBands_ && !fits(band.height))
            newSheet();
        for (const ReportObject& o : band.objects)
            place(o, y_);
        y_ += band.height;
        sheetHasBands_ = true;
    }

    // As many lines as fit on each sheet, at least one; the band's other
    // objects go with the first piece.
    void addSplit(const ReportBand& band, const ReportObject& stretch)
    {
        const double pitch = stretch.lineHeight;
        const double overhead = std::max(0.0, band.height - stretch.box.height());
        const QStringList& lines = stretch.lines;
        int done = 0;
        bool firstPiece = true;
        while (true) {
            int fit = int(std::floor((pageHeight_ - y_ - overhead + kEpsilon) / pitch));
            if (fit < 1 && sheetHasBands_) {
                newSheet();
                continue;
            }
            fit = std::clamp(fit, 1, std::max(1, int(lines.size()) - done));
            if (firstPiece) {
                for (const ReportObject& o : band.objects)
                    if (&o != &stretch)
                        place(o, y_);
            }
            ReportObject piece = stretch;
            piece.lines = lines.mid(done, fit);
            piece.box.setHeight(fit * pitch);
            place(piece, y_);
            done += fit;
            sheetHasBands_ = true;
            firstPiece = false;
            if (done >= lines.size()) {
                y_ += overhead + fit * pitch;
                break;
            }
            newSheet();
        }
    }

    void newSheet()
    {
        sheets_.append(sheet_);
        sheet_ = page_.objects;
        y_ = 0;
        sheetHasBands_ = false;
    }

    void place(ReportObject o, double top)
    {
        o.box.translate(0, top);
        sheet_.append(o);
    }

    const ReportPage& page_;
    QList<QList<ReportObject>>& sheets_;
    QList<ReportObject> sheet_;
    const double pageHeight_;
    double y_ = 0;
    bool sheetHasBands_ = false;
};
}

void Report::prepare()
{
    prepared_.clear();
    preparedLayout_ = pages_.isEmpty() ? QPageLayout() : pages_.first().layout();
    for (const ReportPage& page : pages_) {
        if (page.bands.isEmpty()) {
            prepared_.append(page.objects);
            continue;
        }
        SheetFlow flow(page, prepared_);
        for (const ReportBand& band : page.bands)
            flow.add(band);
        flow.finish();
    }
}

bool Report::render(QPagedPaintDevice* device, int firstPage, int lastPage) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const double dotsPerMm = device->logicalDpiX() / 25.4;
    const int first = firstPage > 0 ? firstPage : 1;
    const int last = lastPage > 0 ? std::min(lastPage, preparedPageCount()) : preparedPageCount();
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device->newPage();
        for (const ReportObject& o : prepared_.at(page - 1))
            drawObject(painter, o, dotsPerMm);
    }
    return painter.end();
}

void Report::drawObject(QPainter& painter, const ReportObject& object, double dotsPerMm)
{
    const QRectF box(object.box.x() * dotsPerMm, object.box.y() * dotsPerMm, object.box.width() * dotsPerMm,
                     object.box.height() * dotsPerMm);
    const QPen thin(object.frameColour, kThinLineMm * dotsPerMm);
    painter.save();
    if (object.kind == ReportObject::Kind::Line) {
        painter.setPen(thin);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.restore();
        return;
    }
    if (object.fill.isValid())
        painter.fillRect(box, object.fill);
    if (object.frame) {
        painter.setPen(thin);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    if (object.isMemo() && !object.lines.isEmpty()) {
        QFont font(object.fontFamily);
        font.setPointSizeF(object.fontSize);
        font.setBold(object.bold);
        painter.setFont(font);
        painter.setPen(object.textColour);
        painter.setClipRect(box);
        const QFontMetricsF fm(painter.font(), painter.device());
        const double pitch = object.lineHeight > 0 ? object.lineHeight * dotsPerMm : fm.lineSpacing();
        const bool several = object.lines.size() > 1;
        for (int i = 0; i < object.lines.size(); ++i) {
            const QRectF lineBox = several ? QRectF(box.x(), box.y() + i * pitch, box.width(), pitch) : box;
            if (lineBox.top() >= box.bottom() - kEpsilon)
                break;  // lines below the box are cut like text beyond it
            drawTextLine(painter, fm, lineBox, kGapXMm * dotsPerMm, several ? 0 : kGapYMm * dotsPerMm,
                         object.lines.at(i), object.alignment);
        }
    }
    painter.restore();
}
