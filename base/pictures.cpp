#include "base/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace Pictures {
namespace {
QPixmap canvas(int size)
{
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    return p;
}
const QColor kBlue(0x1F, 0x4E, 0x8C);
const QColor kOrange(0xF0, 0x8A, 0x1C);
}

QPixmap logo(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(kBlue);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    g.setPen(QPen(Qt::white, size / 10.0, Qt::SolidLine, Qt::RoundCap));
    const qreal c = size / 2.0, r = size * 0.32;
    g.drawEllipse(QPointF(c, c), r, r);
    g.setPen(QPen(kOrange, size / 12.0, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(c, c), QPointF(c, c - r * 0.7));
    g.drawLine(QPointF(c, c), QPointF(c + r * 0.55, c));
    return p;
}

QPixmap padlock(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x55, 0x55, 0x55), size / 10.0));
    g.setBrush(Qt::NoBrush);
    g.drawArc(QRectF(size * 0.25, size * 0.08, size * 0.5, size * 0.6), 0, 180 * 16);
    g.drawLine(QPointF(size * 0.25, size * 0.38), QPointF(size * 0.25, size * 0.48));
    g.drawLine(QPointF(size * 0.75, size * 0.38), QPointF(size * 0.75, size * 0.48));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xD4, 0xA0, 0x17));
    g.drawRoundedRect(QRectF(size * 0.15, size * 0.45, size * 0.7, size * 0.5), size / 12.0, size / 12.0);
    g.setBrush(QColor(0x55, 0x55, 0x55));
    g.drawEllipse(QPointF(size * 0.5, size * 0.66), size * 0.06, size * 0.06);
    return p;
}

QPixmap key(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0xD4, 0xA0, 0x17), size / 9.0, Qt::SolidLine, Qt::RoundCap));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(size * 0.3, size * 0.3), size * 0.18, size * 0.18);
    g.drawLine(QPointF(size * 0.43, size * 0.43), QPointF(size * 0.88, size * 0.88));
    g.drawLine(QPointF(size * 0.7, size * 0.7), QPointF(size * 0.8, size * 0.6));
    g.drawLine(QPointF(size * 0.8, size * 0.8), QPointF(size * 0.9, size * 0.7));
    return p;
}

QPixmap people(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    const QColor colours[] = {kBlue.lighter(140), kBlue};
    for (int i = 0; i < 2; ++i) {
        const qreal x = size * (i == 0 ? 0.32 : 0.6);
        const qreal s = i == 0 ? 0.8 : 1.0;
        g.setBrush(colours[i]);
        g.drawEllipse(QPointF(x, size * 0.32), size * 0.13 * s, size * 0.13 * s);
        g.drawPie(QRectF(x - size * 0.25 * s, size * 0.5, size * 0.5 * s, size * 0.6 * s), 0, 180 * 16);
    }
    return p;
}

QPixmap clock(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::white);
    g.setPen(QPen(kBlue, size / 14.0));
    const qreal c = size / 2.0, r = size * 0.42;
    g.drawEllipse(QPointF(c, c), r, r);
    g.setPen(QPen(kOrange, size / 14.0, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(c, c), QPointF(c, c - r * 0.75));
    g.drawLine(QPointF(c, c), QPointF(c + r * 0.5, c + r * 0.2));
    return p;
}

QPixmap calendar(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kBlue, size / 24.0));
    g.setBrush(Qt::white);
    const QRectF page(size * 0.1, size * 0.15, size * 0.8, size * 0.75);
    g.drawRoundedRect(page, size / 20.0, size / 20.0);
    g.setBrush(kOrange);
    g.drawRect(QRectF(page.left(), page.top(), page.width(), size * 0.18));
    g.setPen(Qt::NoPen);
    g.setBrush(kBlue);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            g.drawRect(QRectF(page.left() + size * (0.07 + 0.18 * col), page.top() + size * (0.26 + 0.15 * row),
                              size * 0.1, size * 0.08));
    return p;
}

QPixmap paperclip(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x55, 0x5B, 0x66), size / 14.0, Qt::SolidLine, Qt::RoundCap));
    g.setBrush(Qt::NoBrush);
    QPainterPath clip;
    const qreal w = size;
    clip.moveTo(w * 0.62, w * 0.30);
    clip.lineTo(w * 0.62, w * 0.72);
    clip.arcTo(QRectF(w * 0.38, w * 0.60, w * 0.24, w * 0.24), 0, -180);
    clip.lineTo(w * 0.38, w * 0.20);
    clip.arcTo(QRectF(w * 0.38, w * 0.06, w * 0.34, w * 0.28), 180, -180);
    clip.lineTo(w * 0.72, w * 0.78);
    clip.arcTo(QRectF(w * 0.28, w * 0.62, w * 0.44, w * 0.32), 0, -180);
    clip.lineTo(w * 0.28, w * 0.32);
    g.drawPath(clip);
    return p;
}

QPixmap spreadsheet(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(size * 0.12, size * 0.1, size * 0.76, size * 0.8);
    g.setPen(QPen(QColor(0x1D, 0x6F, 0x42), size / 20.0));
    g.setBrush(Qt::white);
    g.drawRect(sheet);
    g.setBrush(QColor(0x1D, 0x6F, 0x42));
    g.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() * 0.2));
    g.setPen(QPen(QColor(0x1D, 0x6F, 0x42), size / 40.0));
    for (int r = 1; r < 4; ++r) {
        const qreal y = sheet.top() + sheet.height() * (0.2 + 0.2 * r);
        g.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    }
    for (int c = 1; c < 3; ++c) {
        const qreal x = sheet.left() + sheet.width() * c / 3.0;
        g.drawLine(QPointF(x, sheet.top()), QPointF(x, sheet.bottom()));
    }
    return p;
}

// A hand whose index finger points to the right.
QPixmap pointingHand(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x8B, 0x5A, 0x2B), size / 24.0));
    g.setBrush(QColor(0xF5, 0xC8, 0x96));
    QPainterPath hand;
    hand.addRoundedRect(QRectF(size * 0.12, size * 0.38, size * 0.42, size * 0.4), size * 0.1, size * 0.1);
    hand.addRoundedRect(QRectF(size * 0.45, size * 0.38, size * 0.47, size * 0.13), size * 0.065, size * 0.065);
    g.drawPath(hand.simplified());
    g.setPen(QPen(QColor(0x8B, 0x5A, 0x2B), size / 32.0));
    for (int i = 1; i < 3; ++i) {
        const qreal y = size * (0.51 + 0.09 * i);
        g.drawLine(QPointF(size * 0.4, y), QPointF(size * 0.52, y));
    }
    g.setBrush(QColor(0x3A, 0x6E, 0xA5));
    g.setPen(Qt::NoPen);
    g.drawRect(QRectF(size * 0.02, size * 0.36, size * 0.1, size * 0.44));  // the cuff
    return p;
}

QPixmap title(const QString& text, int height)
{
    QFont f(QStringLiteral("Verdana"), 10, QFont::Bold);
    f.setPixelSize(height * 3 / 4);
    const int width = QFontMetrics(f).horizontalAdvance(text) + height / 2;
    QPixmap p(width, height);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setFont(f);
    g.setPen(kBlue);
    g.drawText(QRect(0, 0, width, height), Qt::AlignVCenter | Qt::AlignLeft, text);
    return p;
}

// A sheet with a folded corner and a red "PDF" band.
QPixmap pdf(int size)
{
    QPixmap pix = canvas(size);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const qreal fold = s * 0.25;
    QPainterPath sheet;
    sheet.moveTo(s * 0.18, s * 0.04);
    sheet.lineTo(s * 0.82 - fold, s * 0.04);
    sheet.lineTo(s * 0.82, s * 0.04 + fold);
    sheet.lineTo(s * 0.82, s * 0.96);
    sheet.lineTo(s * 0.18, s * 0.96);
    sheet.closeSubpath();
    g.setPen(QPen(QColor(0x88, 0x88, 0x88), qMax(1.0, s / 32)));
    g.setBrush(Qt::white);
    g.drawPath(sheet);
    g.setBrush(QColor(0xDD, 0xDD, 0xDD));
    QPainterPath corner;
    corner.moveTo(s * 0.82 - fold, s * 0.04);
    corner.lineTo(s * 0.82 - fold, s * 0.04 + fold);
    corner.lineTo(s * 0.82, s * 0.04 + fold);
    corner.closeSubpath();
    g.drawPath(corner);
    const QRectF band(s * 0.06, s * 0.5, s * 0.88, s * 0.3);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xD3, 0x1F, 0x26));
    g.drawRoundedRect(band, s / 16, s / 16);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(qMax(6, int(s * 0.24)));
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(band, Qt::AlignCenter, QStringLiteral("PDF"));
    return pix;
}

// A magnifier with a rim of the given colour.
QPixmap magnifier(int size, const QColor& rim)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal r = size * 0.28, c = size * 0.4;
    g.setPen(QPen(QColor(0x5A, 0x3A, 0x1E), size / 8.0, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(c + r * 0.75, c + r * 0.75), QPointF(size * 0.9, size * 0.9));
    g.setPen(QPen(rim, size / 12.0));
    g.setBrush(QColor(0xD6, 0xEA, 0xF8, 200));
    g.drawEllipse(QPointF(c, c), r, r);
    return p;
}

// A small printer, drawn here so that the picture is our own.
QPixmap printer(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    g.setPen(QPen(QColor(0x44, 0x44, 0x44), s / 40));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.34));  // sheet going in
    g.setBrush(QColor(0x5A, 0x6B, 0x7D));
    g.drawRoundedRect(QRectF(s * 0.08, s * 0.36, s * 0.84, s * 0.36), s / 14, s / 14);  // body
    g.setBrush(QColor(0x3A, 0x47, 0x55));
    g.drawRect(QRectF(s * 0.2, s * 0.6, s * 0.6, s * 0.06));  // paper slot
    g.setBrush(Qt::white);
    g.drawRect(QRectF(s * 0.26, s * 0.63, s * 0.48, s * 0.3));  // printed sheet
    g.setPen(QPen(QColor(0x99, 0x99, 0x99), s / 50));
    for (int i = 0; i < 3; ++i)
        g.drawLine(QPointF(s * 0.32, s * (0.72 + 0.06 * i)), QPointF(s * 0.68, s * (0.72 + 0.06 * i)));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x4C, 0xD1, 0x37));
    g.drawEllipse(QPointF(s * 0.8, s * 0.46), s * 0.035, s * 0.035);  // power light
    return p;
}

// A closed envelope.
QPixmap envelope(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF body(s * 0.1, s * 0.25, s * 0.8, s * 0.52);
    g.setPen(QPen(kBlue, s / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::white);
    g.drawRect(body);
    g.drawPolyline(QPolygonF{body.topLeft(), QPointF(s * 0.5, s * 0.54), body.topRight()});
    return p;
}

// A sheet with a photo box and lines, as an identity document.
QPixmap document(int size)
{
    QPixmap p = canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    g.setPen(QPen(kBlue, s / 18.0));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(s * 0.08, s * 0.22, s * 0.84, s * 0.56), s / 14.0, s / 14.0);
    g.setPen(Qt::NoPen);
    g.setBrush(kOrange);
    g.drawRect(QRectF(s * 0.18, s * 0.34, s * 0.22, s * 0.32));
    g.setBrush(kBlue);
    for (int i = 0; i < 3; ++i)
        g.drawRect(QRectF(s * 0.48, s * (0.37 + 0.1 * i), s * 0.34, s * 0.05));
    return p;
}
}
