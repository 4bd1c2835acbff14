#include "base/look.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A scroll area that asks for its whole page, so that a window with room
// shows the page without scrolling (QScrollArea asks for 24 lines at most).
class PageArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// A tool button that shows our focus frame in place of the style's, which
// is faint or missing on a flat button.
class PictureButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        p.drawComplexControl(QStyle::CC_ToolButton, option);
        if (hasFocus())
            Look::paintFocusFrame(this, p);
    }
};

// The application's style, with our focus frame over a push button and a
// tool button (Qt's own too: the calendar's arrows, the preview's tools).
class FocusFrameStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && option->state & State_HasFocus)
            Look::paintFocusFrame(option->rect, *painter);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The widget, not the option: the calendar's arrows take the focus
        // out of what they draw. A picture button draws its own frame.
        if (control == CC_ToolButton && widget && widget->hasFocus() && !dynamic_cast<const PictureButton*>(widget))
            Look::paintFocusFrame(option->rect, *painter);
    }
};
}

namespace Look {

void centreOnScreen(QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    if (QScreen* screen = owner ? owner->screen() : window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void verticalGradient(QWidget* widget, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    QPalette p = widget->palette();
    p.setBrush(QPalette::Window, g);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QColor linkColour() { return QColor::fromRgba(0xFF00008B); }
QColor pressedLinkColour() { return QColor::fromRgba(0xFFFFA500); }

void solid(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QWidget* scrollingPage(QWidget* window, QWidget* below)
{
    auto* scroll = new PageArea(window);
    scroll->setObjectName(QStringLiteral("scrPagina"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("panPagina"));
    page->setAutoFillBackground(false);
    scroll->setWidget(page);
    // The page takes the height it needs, or all there is; the stretches
    // share what is left.
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(scroll);
    if (below)
        layout->addWidget(below);
    layout->addStretch();
    // The Return chains move the focus by hand, past what the page shows.
    followFocus(scroll, 20, 20);
    return page;
}

void followFocus(QScrollArea* area, int xMargin, int yMargin)
{
    // The whole control, not only its text cursor as ensureWidgetVisible() shows of an edit.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, xMargin, yMargin](QWidget*, QWidget* now) {
        if (!now || !area->widget() || !area->widget()->isAncestorOf(now))
            return;
        const QRect r(now->mapTo(area->widget(), QPoint(0, 0)), now->size());
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + xMargin, r.height() / 2 + yMargin);
    });
}

QIcon standard(int standardPixmap)
{
    // The style decodes the icon's pictures each time it is asked for one; a
    // window asks for the same few many times, so each is decoded once. The
    // icons go before the application does.
    static QHash<int, QIcon>* icons = nullptr;
    if (!icons) {
        icons = new QHash<int, QIcon>;
        qAddPostRoutine([] {
            delete icons;
            icons = nullptr;
        });
    }
    auto found = icons->find(standardPixmap);
    if (found == icons->end())
        found = icons->insert(standardPixmap,
                              QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardPixmap)));
    return *found;
}

QToolButton* imageButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& accessibleName,
                         int iconSize)
{
    auto* b = new PictureButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(iconSize, iconSize));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    // Tab reaches it; a click leaves the focus in the field being typed into.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void paintFocusFrame(QWidget* control, QPainter& painter) { paintFocusFrame(control->rect(), painter); }

void paintFocusFrame(const QRect& rect, QPainter& painter)
{
    // Two tones, so that one shows on any ground: dark on the white bars and
    // the orange captions, white inside it on the dark blue sections.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF r = QRectF(rect).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x10, 0x10, 0x30), 2));
    painter.drawRoundedRect(r, 3, 3);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    painter.restore();
}

void frameFocusedButtons()
{
    if (!dynamic_cast<FocusFrameStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusFrameStyle);
}

QLabel* picture(QWidget* parent, const QString& name, const QPixmap& pixmap)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(pixmap);
    return l;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel* hiddenLabel(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* l = label(parent, name, text);
    l->hide();
    return l;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QHBoxLayout* rowWithEnds(QWidget* left, QWidget* right)
{
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addStretch();
    row->addWidget(right);
    return row;
}

void setCaption(QWidget* control, QLabel* caption)
{
    caption->setBuddy(control);
    control->setAccessibleName(spokenCaption(caption->text()));
}

QString spokenCaption(const QString& caption)
{
    QString s = caption;
    s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s.trimmed();
}

QFont verdana(int points, bool bold)
{
    QFont f(QStringLiteral("Verdana"), points);
    f.setBold(bold);
    return f;
}
}
