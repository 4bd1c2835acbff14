#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file that the program writes whole (an export, the password store). The
// new content goes to a draft beside the file and replaces the file in one
// step, only once every write, the flush and the sync to disk have
// succeeded; on any failure the draft is dropped and the earlier file stays
// byte for byte. QSaveFile alone is not enough: Qt 6.4's commit() renames a
// draft whose last buffered write failed.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    bool open();
    // False once any write has failed; the writes after it do nothing.
    bool write(const QByteArray& bytes);
    // False leaves the earlier file as it was.
    bool commit();

private:
    void abandon();

    QSaveFile file_;
    bool failed_ = false;
};

namespace WholeFile {
bool replace(const QString& path, const QByteArray& content);
}
