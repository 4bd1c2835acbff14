#include "common/controls/clickable_label.h"

#include "base/look.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// What a screen reader sees of a clickable label: a button that it can
// press while it is enabled, as Qt's buttons are, named by its accessible
// name or else by its text; a part is the picture or the text that it shows. (Qt may ask for this before the label
// becomes a part: a label tells its text changes as it is built.)
class ClickableAccessible : public QAccessibleWidget {
public:
    explicit ClickableAccessible(ClickableLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override
    {
        if (!label()->isPart())
            return QAccessible::Button;
        return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            return label()->text();
        return s;
    }
    QStringList actionNames() const override
    {
        if (label()->isPart() || !label()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && !label()->isPart()) {
            if (label()->isEnabled())
                emit label()->clicked();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    ClickableLabel* label() const { return static_cast<ClickableLabel*>(widget()); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    auto* label = qobject_cast<ClickableLabel*>(object);
    if (className != QLatin1String("ClickableLabel") || !label)
        return nullptr;
    return new ClickableAccessible(label);
}
}

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
    static const bool factory = (QAccessible::installFactory(accessibleFactory), true);
    (void)factory;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::addPart(ClickableLabel* part)
{
    part->part_ = true;
    part->setFocusPolicy(Qt::NoFocus);
    connect(part, &ClickableLabel::clicked, this, &ClickableLabel::clicked);
    connect(part, &ClickableLabel::pressed, this, &ClickableLabel::pressed);
    connect(part, &ClickableLabel::released, this, &ClickableLabel::released);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    emit released();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!press || event->modifiers() & ~Qt::KeypadModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        emit clicked();
}

void ClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        Look::paintFocusFrame(this, p);
    }
}
