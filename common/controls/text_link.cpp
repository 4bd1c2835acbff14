#include "common/controls/text_link.h"

#include "base/look.h"
#include "common/controls/clickable_label.h"

TextLink makeTextLink(QWidget* parent, const QString& iconName, const QPixmap& icon, const QString& textName,
                      const QString& text, const QString& accessibleName)
{
    TextLink link{new ClickableLabel(parent), nullptr};
    link.icon->setObjectName(iconName);
    link.icon->setPixmap(icon);
    link.text = new ClickableLabel(parent);
    link.text->setObjectName(textName);
    link.text->setText(text);
    link.text->setAccessibleName(accessibleName);
    QFont font(QStringLiteral("Tahoma"), 14);
    font.setUnderline(true);
    link.text->setFont(font);
    Look::setTextColour(link.text, Look::linkColour());
    link.text->addPart(link.icon);
    return link;
}
