#pragma once
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

// The report layer: templates are plain data (pages, bands, objects placed in
// millimetres), filled by name, laid out into pages and drawn on any paged
// device (printer, preview, PDF file). Texts are always plain: no markup and
// no expressions are read from them.

// Report units are 1/96 inch, as the list templates state their heights.
namespace ReportUnits {
constexpr double perMm = 96.0 / 25.4;
inline double toMm(double units) { return units / perMm; }
}

struct ReportObject {
    enum class Kind { Memo, Rectangle, Line };

    Kind kind = Kind::Memo;
    QString name;
    // Millimetres from the top-left corner of the printable area (or of the
    // band). A line runs from the top-left to the bottom-right corner.
    QRectF box;

    // Memo only. One entry per line; a line never wraps and is cut at the box.
    QStringList lines;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 9;  // points
    bool bold = false;
    QColor textColour = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double lineHeight = 0;  // mm from one line to the next; 0: the font's own

    // Every kind: fill (invalid for none) and a thin outline.
    QColor fill;
    bool frame = false;
    QColor frameColour = Qt::black;

    bool isMemo() const { return kind == Kind::Memo; }
    QString text() const { return lines.join(QLatin1Char('\n')); }
    void setText(const QString& text) { lines = QStringList{text}; }
};

struct ReportBand {
    enum class Kind { Title, MasterData, Footer };

    Kind kind = Kind::MasterData;
    QString name;
    double height = 0;            // mm
    QList<ReportObject> objects;  // placed from the band's top-left corner
};

struct ReportPage {
    QString name;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF margins{10, 10, 10, 10};  // mm
    // A page without bands is exactly one sheet holding its objects; a page
    // with bands flows them down the sheets, a master band splitting by lines.
    QList<ReportObject> objects;
    QList<ReportBand> bands;

    QPageLayout layout() const;
    QSizeF printableSize() const;  // mm
};

class Report {
public:
    Report() = default;
    explicit Report(const QString& name) : name_(name) {}

    QString name() const { return name_; }
    QList<ReportPage>& pages() { return pages_; }
    const QList<ReportPage>& pages() const { return pages_; }

    // Lookups by name; null when the template holds no such thing.
    ReportObject* findObject(const QString& name);
    const ReportObject* findObject(const QString& name) const;
    ReportBand* findBand(const QString& name);
    ReportPage* findPage(const QString& name);

    // False when there is no memo of that name.
    bool setMemoText(const QString& memo, const QString& text);
    bool setMemoLines(const QString& memo, const QStringList& lines, double heightMm);
    bool setPageOrientation(const QString& page, QPageLayout::Orientation orientation);

    // Lays the template out into sheets, discarding those laid out before.
    void prepare();
    int preparedPageCount() const { return int(prepared_.size()); }
    // The sheet of the laid-out pages (the first printable page's).
    QPageLayout preparedLayout() const { return preparedLayout_; }

    // Draws the laid-out sheets firstPage..lastPage (1-based, 0 = all) on a
    // device whose page layout is already set. False when the device refuses.
    bool render(QPagedPaintDevice* device, int firstPage = 0, int lastPage = 0) const;
    static void drawObject(QPainter& painter, const ReportObject& object, double dotsPerMm);

private:
    QString name_;
    QList<ReportPage> pages_;
    QList<QList<ReportObject>> prepared_;
    QPageLayout preparedLayout_;
};
