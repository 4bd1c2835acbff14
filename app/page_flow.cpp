#include "app/page_flow.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {
// How many of a block's remaining lines go on this page when `fit` of them
// would: all, or a break that leaves two lines on each side, or none. On a
// page of its own a block longer than the page breaks where it must.
int linesHere(int remaining, int fit, bool pageEmpty)
{
    if (fit >= remaining)
        return remaining;
    const int k = std::min(fit, remaining - 2);
    if (k >= 2)
        return k;
    return pageEmpty ? std::max(fit, 1) : 0;
}
}

PageFlow::PageFlow(QPaintDevice* device, const QSizeF& area) : device_(device), area_(area) {}

void PageFlow::add(const QString& text, const Style& style)
{
    const qreal pixelsPerPoint = device_->logicalDpiY() / 72.0;
    auto layout = std::make_unique<QTextLayout>(text, style.font, device_);
    QTextOption option(style.justify ? Qt::AlignJustify : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal step = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(area_.width());
        step = std::max(step, line.height() * style.lineSpacing);
    }
    layout->endLayout();
    for (int i = 0; i < layout->lineCount(); ++i)
        layout->lineAt(i).setPosition(QPointF(0, i * step));
    blocks_.push_back({std::move(layout), style.colour, style.spaceBefore * pixelsPerPoint,
                       style.spaceAfter * pixelsPerPoint, step, style.keepWithNext});
    flow();
}

int PageFlow::linesFitting(qreal room, const Block& block) const
{
    // The last line needs its own height, not the spacing below it.
    const qreal lastHeight = block.lines() > 0 ? block.layout->lineAt(0).height() : 0;
    if (room < lastHeight)
        return 0;
    return 1 + int((room - lastHeight) / block.step);
}

// Whether a block kept with the next one would end this page with none of
// the next one's lines after it; below: where the kept block ends.
bool PageFlow::headingAlone(size_t b, qreal below) const
{
    if (!blocks_[b].keepWithNext || b + 1 >= blocks_.size())
        return false;
    const Block& next = blocks_[b + 1];
    const qreal room = area_.height() - below - blocks_[b].spaceAfter - next.spaceBefore;
    return linesHere(next.lines(), linesFitting(room, next), false) == 0;
}

void PageFlow::flow()
{
    pages_.assign(1, {});
    qreal y = 0;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        for (int line = 0; line < block.lines();) {
            const qreal before = y > 0 && line == 0 ? block.spaceBefore : 0;
            const int remaining = block.lines() - line;
            int take = linesHere(remaining, linesFitting(area_.height() - y - before, block), y == 0);
            if (take == remaining && y > 0 && headingAlone(b, y + before + take * block.step))
                take = 0;
            if (take > 0) {
                pages_.back().push_back({int(b), line, line + take, y + before});
                y += before + take * block.step;
                line += take;
            }
            if (line < block.lines()) {
                pages_.emplace_back();
                y = 0;
            }
        }
        y += block.spaceAfter;
    }
}

void PageFlow::drawPage(QPainter& painter, int page, const QPointF& topLeft) const
{
    painter.save();
    for (const Piece& piece : pages_.at(size_t(page))) {
        const Block& block = blocks_[size_t(piece.block)];
        painter.setPen(block.colour);
        const QPointF origin = topLeft + QPointF(0, piece.top - piece.first * block.step);
        for (int i = piece.first; i < piece.end; ++i)
            block.layout->lineAt(i).draw(&painter, origin);
    }
    painter.restore();
}
