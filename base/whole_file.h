#pragma once
#include <QByteArray>
#include <QString>

// A file that the program writes whole (an export, the password store). The
// new content goes to a draft beside the file and replaces the file in one
// step, only once every write and the sync to disk have succeeded; on any
// failure the draft is dropped and the earlier file stays byte for byte.
//
// Only a plain file is replaced: a symbolic link at the file's name is
// refused, and the draft is renamed over the name itself, so that not even
// a link made in the meantime leads the write to another file. (QSaveFile
// would follow the link and replace its target.) The folder may be reached
// through a link.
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
    bool openDraft(bool exists, unsigned mode);
    bool openInPlace();
    void abandon();
    void putBackEarlier();

    QByteArray path_;   // encoded for the file system
    QByteArray draft_;  // empty when the file itself is written
    Fallback fallback_;
    int fd_ = -1;
    bool failed_ = true;  // until opened
    bool inPlace_ = false;
    QByteArray earlier_;  // the file's bytes before an in-place write
};

namespace WholeFile {
bool replace(const QString& path, const QByteArray& content,
             WholeFileWriter::Fallback fallback = WholeFileWriter::NoFallback);
// The bytes of a plain file of at most `most` bytes, never read through a
// symbolic link at its name and never waiting on a FIFO there; false when it
// cannot be read, errno telling why (ENOENT: missing, ELOOP: a link, EISDIR:
// not a plain file, EFBIG: larger).
bool read(const QString& path, QByteArray& bytes, qint64 most);
}
