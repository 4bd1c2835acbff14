#pragma once
#include "base/earlier_copy.h"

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
// The draft takes the earlier file's owner, group, permissions and access
// lists, so that whoever could write the file before still can (a file
// shared by a group, or opened to a user by an access list), and nobody
// else.
//
// Writers of one file take turns: from its opening to its commit a writer
// holds an exclusive lock on the earlier file, the same on every
// workstation; the next one waits a few seconds for it, then fails.
//
// Only a plain file is replaced: a symbolic link at the file's name is
// refused, and the draft is renamed over the name itself, so that not even
// a link made in the meantime leads the write to another file. (QSaveFile
// would follow the link and replace its target.) The folder may be reached
// through a link.
//
// Opening clears away this user's drafts of the same file that a program
// ended in the middle of a write left, and only those (base/leftovers.h).
class WholeFileWriter {
public:
    // Where no draft can replace the file, the file itself is written in
    // place, its earlier bytes kept aside (base/earlier_copy.h) and put back
    // on any failure. That happens when the draft cannot take the earlier
    // file's owner, group, permissions and access lists (another user's
    // file: only the system's administrator may give a file away), and with
    // InPlace also when the folder refuses new files yet lets its files be
    // rewritten. A file system that keeps no locks gets no write in place:
    // nothing would keep two writers' bytes apart there.
    enum Fallback { NoFallback, InPlace };

    explicit WholeFileWriter(const QString& path, Fallback fallback = NoFallback);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    bool open();
    // Once open: whether the earlier file holds exactly these bytes (where
    // there is none, whether they are empty). A writer that rewrites what it
    // read earlier asks this first: another writer may have replaced it
    // since, and its write would go over that one unseen.
    bool earlierHolds(const QByteArray& bytes) const;
    // False once any write has failed; the writes after it do nothing.
    bool write(const QByteArray& bytes);
    // False leaves the earlier file as it was, but where the new file has
    // replaced it and the folder then could not be synced.
    bool commit();
    // The opening failed because no disk had room for the earlier bytes.
    bool lackedRoom() const { return earlier_.lackedRoom(); }

private:
    enum class Earlier { None, Held, Unlocked, Refused };
    enum class Draft { Opened, Refused, RightsNotKept };
    Earlier holdEarlier(struct stat& earlier);
    Draft openDraft(const struct stat* earlier);
    bool holdDraft();
    bool openInPlace(const struct stat& earlier);
    bool commitDraft();
    bool commitInPlace();
    void abandon();
    void release();

    QByteArray path_;    // encoded for the file system
    QByteArray folder_;  // the same, of the folder that holds it
    QByteArray name_;
    QByteArray draft_;  // empty when the file itself is written
    Fallback fallback_;
    int held_ = -1;        // the earlier file, locked while this writer works
    int fd_ = -1;          // where the new bytes go
    bool failed_ = true;   // until opened
    EarlierCopy earlier_;  // in place: the earlier bytes
};

namespace WholeFile {
// lackedRoom, when given: set as WholeFileWriter::lackedRoom() says.
bool replace(const QString& path, const QByteArray& content,
             WholeFileWriter::Fallback fallback = WholeFileWriter::NoFallback, bool* lackedRoom = nullptr);
// The bytes of a plain file of at most `most` bytes, never read through a
// symbolic link at its name and never waiting on a FIFO there; false when it
// cannot be read, errno telling why (ENOENT: missing, ELOOP: a link, EISDIR:
// not a plain file, EFBIG: larger).
bool read(const QString& path, QByteArray& bytes, qint64 most);
}
