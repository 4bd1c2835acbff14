#include "app/password_store.h"
#include "app/crypt.h"
#include "base/program.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
}

namespace PasswordStore {

QString fileName() { return Program::path(QStringLiteral("unins000.dll")); }

QString read()
{
    QSettings ini(fileName(), QSettings::IniFormat);
    if (ini.status() == QSettings::AccessError)
        throw TCrypt::ConversionError("store unreadable");
    const QString value = ini.value(kSection + QLatin1Char('/') + kKey, QString()).toString();
    return TCrypt::Desencripta(value);
}

bool writeTo(const QString& path, const QString& password)
{
    // QSettings writes in place; build the new store beside, then swap it in whole.
    QSettings::Status status;
    QByteArray content;
    {
        QTemporaryDir scratch;
        if (!scratch.isValid())
            return false;
        const QString draft = scratch.filePath(QStringLiteral("store.ini"));
        if (QFile::exists(path) && !QFile::copy(path, draft))
            return false;
        QFile(draft).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            QSettings ini(draft, QSettings::IniFormat);
            ini.setValue(kSection + QLatin1Char('/') + kKey, TCrypt::Encripta(password).trimmed());
            ini.sync();
            status = ini.status();
        }
        QFile f(draft);
        if (status != QSettings::NoError || !f.open(QIODevice::ReadOnly))
            return false;
        content = f.readAll();
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(content);
    return out.commit();
}

bool write(const QString& password) { return writeTo(fileName(), password); }
}
