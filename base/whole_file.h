#pragma once
#include <QByteArray>
#include <QString>

struct stat;

// A file that the program writes whole (an export, the password store). The
// new content goes to a draft beside the file and replaces the file in one
// step, only once every write and the sync to disk have succeeded; on any
// failure the draft is dropped and the earlier file stays byte for byte. A
// write reported done is on the disk, the new name in its folder too, so
// that a power cut after it leaves the new file and no draft.
//
// The draft takes the earlier file's owner, group and permissions, so that
// whoever could write the file before still can (a file shared by a group).
//
// Only a plain file is replaced: a symbolic link at the file's name is
// refused, and the draft is renamed over the name itself, so that not even
// a link made in the meantime leads the write to another file. (QSaveFile
// would follow the link and replace its target.) The folder may be reached
// through a link.
//
// Opening clears away this user's drafts of the same file that a program
// ended in the middle of a write left ten minutes ago or more.
class WholeFileWriter {
public:
    // Where no draft can replace the file, the file itself is written in
    // place, its earlier bytes kept aside in a nameless file of the system's
    // temporary folder (never in memory: an export may be large) and put
    // back on any failure. That happens when the draft cannot take the
    // earlier file's owner, group and permissions (another user's file: only
    // the system's administrator may give a file away), and with InPlace
    // also when the folder refuses new files yet lets its files be rewritten.
    enum Fallback { NoFallback, InPlace };

    explicit WholeFileWriter(const QString& path, Fallback fallback = NoFallback);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    bool open();
    // False once any write has failed; the writes after it do nothing.
    bool write(const QByteArray& bytes);
    // False leaves the earlier file as it was, but where the new file has
    // replaced it and the folder then could not be synced.
    bool commit();

private:
    enum class Draft { Opened, Refused, OwnerNotKept };
    Draft openDraft(const struct stat* earlier);
    bool keepsOwner(const struct stat& earlier) const;
    bool openInPlace();
    bool commitInPlace();
    void abandon();
    void putBackEarlier();
    void removeStaleDrafts() const;

    QByteArray path_;    // encoded for the file system
    QByteArray folder_;  // the same, of the folder that holds it
    QByteArray name_;
    QByteArray draft_;  // empty when the file itself is written
    Fallback fallback_;
    int fd_ = -1;
    bool failed_ = true;  // until opened
    // In place: a copy of the file's earlier bytes, and which file it is.
    int earlier_ = -1;
    qint64 earlierSize_ = 0;
    quint64 device_ = 0;
    quint64 inode_ = 0;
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
