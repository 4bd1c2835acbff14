#include "base/misc.h"

#include "base/test_seams.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString&)>& testOpener()
{
    static std::function<void(const QString&)> f;
    return f;
}
const TestSeams::Reset resetOpener([] { testOpener() = nullptr; });
}

QUrl TMisc::urlFor(const QString& target)
{
    QString t = target;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    const QString lower = t.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")))
        return QUrl(t);
    if (lower.startsWith(QLatin1String("mailto:"))) {
        // Everything after "mailto:" is the address: a "?" or "&" in a stored
        // address cannot add a subject, a body or an attachment.
        QUrl mail;
        mail.setScheme(QStringLiteral("mailto"));
        mail.setPath(t.mid(7), QUrl::DecodedMode);
        return mail;
    }
    return QUrl::fromLocalFile(t);
}

void TMisc::Open(const QString& target)
{
    if (testOpener()) {
        testOpener()(target);
        return;
    }
    QDesktopServices::openUrl(urlFor(target));
}

void TMisc::setOpenerForTests(std::function<void(const QString&)> opener) { testOpener() = std::move(opener); }
