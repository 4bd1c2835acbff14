#include "base/calendar_year.h"

#include "base/messages.h"
#include "base/textrules.h"

namespace CalendarYear {

std::optional<int> fromText(const QString& text)
{
    if (text.size() != 4 || !TextRules::IsStrANumber(text))
        return std::nullopt;
    return text.toInt();
}

void refuse(QWidget* parent)
{
    Messages::warning(parent, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
}
}
