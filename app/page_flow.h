#pragma once
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;

// Text flowed down pages of one size: blocks (a title, a heading, a
// paragraph) laid out in lines and placed page after page. A block that does
// not fit moves to the next page whole, or breaks between lines where that
// leaves at least two of its lines on each page; a block kept with the next
// one (a heading) moves with the next one's first lines; no line is cut at
// the foot of a page or drawn twice.
class PageFlow {
public:
    struct Style {
        QFont font;
        QColor colour;
        qreal spaceBefore = 0;  // points; dropped at the top of a page
        qreal spaceAfter = 0;   // points
        qreal lineSpacing = 1;  // times the font's line height
        bool justify = false;   // the last line of a block stays as it is
        bool keepWithNext = false;
    };

    // The pages' text area, in the device's pixels.
    PageFlow(QPaintDevice* device, const QSizeF& area);
    void add(const QString& text, const Style& style);
    int pageCount() const { return int(pages_.size()); }
    // Page from 0; topLeft: where the text area lies on the painter.
    void drawPage(QPainter& painter, int page, const QPointF& topLeft) const;

private:
    struct Block {
        std::unique_ptr<QTextLayout> layout;
        QColor colour;
        qreal spaceBefore, spaceAfter, step;  // pixels; step from one line to the next
        bool keepWithNext;
        int lines() const { return layout->lineCount(); }
    };
    struct Piece {
        int block, first, end;  // lines [first, end)
        qreal top;
    };
    void flow();
    int linesFitting(qreal room, const Block& block) const;
    bool headingAlone(size_t b, qreal below) const;

    QPaintDevice* device_;
    QSizeF area_;
    std::vector<Block> blocks_;
    std::vector<std::vector<Piece>> pages_;
};
