#include "base/regional.h"

#include <QLocale>

namespace Regional {

void apply()
{
    // Italian for everything else the locale decides (time format, names).
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

QString shortDateFormat() { return QStringLiteral("dd/MM/yyyy"); }

QChar decimalSeparator() { return QLatin1Char(','); }

QString dateToText(const QDate& date) { return date.toString(shortDateFormat()); }

QString timeToText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

}
