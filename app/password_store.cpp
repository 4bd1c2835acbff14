#include "app/password_store.h"
#include "app/crypt.h"
#include "base/program.h"
#include "base/whole_file.h"
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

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

namespace {
// Writes the bytes to a new file beside `path`, every write checked.
bool draftBeside(QTemporaryFile& draft, const QString& path, const QByteArray& bytes)
{
    draft.setFileTemplate(path + QStringLiteral(".XXXXXX"));
    if (!draft.open() || draft.write(bytes) != bytes.size() || !draft.flush())
        return false;
    draft.close();
    return true;
}

QByteArray readFile(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    const QByteArray bytes = *ok ? f.readAll() : QByteArray();
    *ok = *ok && f.error() == QFile::NoError;
    return bytes;
}
}

bool writeTo(const QString& path, const QString& password)
{
    // QSettings edits the INI text, but writes through a QSaveFile of its own
    // that Qt 6.4 may commit after a failed write, and answers later reads of
    // that file from its cache. So it edits a draft beside the store; the
    // draft's bytes are checked through a second file that QSettings reads
    // afresh, and only then replace the store.
    const QString key = kSection + QLatin1Char('/') + kKey;
    const QString value = TCrypt::Encripta(password).trimmed();
    bool ok = true;
    const QByteArray before = QFile::exists(path) ? readFile(path, &ok) : QByteArray();
    QTemporaryFile draft;
    if (!ok || !draftBeside(draft, path, before))
        return false;
    {
        QSettings ini(draft.fileName(), QSettings::IniFormat);
        ini.setValue(key, value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    const QByteArray after = readFile(draft.fileName(), &ok);
    QTemporaryFile copy;
    if (!ok || !draftBeside(copy, path, after))
        return false;
    {
        const QSettings expected(path, QSettings::IniFormat);
        const QSettings written(copy.fileName(), QSettings::IniFormat);
        QStringList keys = expected.allKeys();
        if (!keys.contains(key))
            keys.append(key);
        if (written.status() != QSettings::NoError || written.allKeys().size() != keys.size())
            return false;
        for (const QString& k : keys)
            if (written.value(k) != (k == key ? QVariant(value) : expected.value(k)))
                return false;
    }
    return WholeFile::replace(path, after);
}

bool write(const QString& password) { return writeTo(fileName(), password); }
}
