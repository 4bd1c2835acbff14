#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

// Bytes put where QSettings, which reads only by a path, reads them and
// nobody else reaches them: a file in memory, reached by its descriptor's
// name, or where the system gives no such names (base/descriptor_path.h), a
// temporary file that only this user may read. QSettings keeps what it read
// of a file and answers a later read of the same name, size and time from
// it: each copy takes a time of its own. The copy goes with this object.
class SettingsCopy {
public:
    explicit SettingsCopy(const QByteArray& bytes);
    ~SettingsCopy();
    SettingsCopy(const SettingsCopy&) = delete;
    SettingsCopy& operator=(const SettingsCopy&) = delete;

    // Empty where no copy could be made.
    QString path() const { return path_; }

private:
    int memory_ = -1;
    QTemporaryFile file_;
    QString path_;
};
