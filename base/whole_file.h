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
    // A folder may refuse new files (no draft) yet let its files be
    // rewritten. InPlace then writes the file itself, keeping its earlier
    // bytes to put back on any failure; NoFallback fails there.
    enum Fallback { NoFallback, InPlace };

    explicit WholeFileWriter(const QString& path, Fallback fallback = NoFallback);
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
    void putBackEarlier();

    QSaveFile file_;
    Fallback fallback_;
    bool failed_ = false;
    bool inPlace_ = false;
    QByteArray earlier_;  // the file's bytes before an in-place write
};

namespace WholeFile {
bool replace(const QString& path, const QByteArray& content,
             WholeFileWriter::Fallback fallback = WholeFileWriter::NoFallback);
}
