#pragma once
#include <QByteArray>
#include <QString>

#include <limits>
#include <stdexcept>

struct stat;

class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One opening of an archive: a file of fixed-size records and nothing else.
// Record n (from 1) lies at (n - 1) * size; a trailing part shorter than a
// record is not counted. Record numbers and offsets are 64-bit. Every
// failure throws ArchiveError; the destructor closes the file on every way
// out.
//
// Workstations may share the folder. Writes and appends hold an exclusive
// lock on the file for their moment, and an append counts the records under
// that same lock, so two appends never take the same number; reads hold a
// shared lock, so a reader never sees half a rewritten record. Where the
// file system refuses locks, writes and appends are refused (nothing keeps
// them from landing on another workstation's record there); reads go on
// without the lock, since no save can run there.
class ArchiveFile {
public:
    // Opens the file for reading and writing; creates it empty only when it
    // does not exist. An existing file that cannot be opened is an error, and
    // so is a symbolic link at the file's name: in a folder that others may
    // write, a link would aim the saves at another file. The folder itself
    // may be reached through a link.
    ArchiveFile(const QString& path, int recordSize);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    qint64 count() const;
    // The count, for a window that holds at its peak bytesPerRecord of
    // memory for each record and fixedBytes besides, and shows `most` records
    // at the most: an archive whose records it could not hold (whose peak,
    // with what the program holds already, would pass half the machine's
    // physical memory, or more than the window shows) throws, before
    // anything is read. Every list, search and export asks it
    // first, so that a huge or damaged file is refused at once instead of
    // filling the memory.
    qint64 countToHold(qint64 bytesPerRecord, qint64 fixedBytes = 0,
                       qint64 most = std::numeric_limits<int>::max()) const;
    // Tests give the machine this much physical memory (0: its own).
    static void setMemoryForTests(qint64 bytes);
    int recordSize() const { return recordSize_; }
    void readAt(qint64 n, QByteArray& buffer);
    // A write and an append return once the record is on the disk (and a
    // new file's name in its folder), so that a power cut after them does
    // not undo them. A write that fails part way, or whose sync fails, puts
    // the record's previous bytes back where it can; an append that fails
    // leaves the records that were there and no more (and no file, when
    // this opening created it for this first record); either throws. An
    // append to a file that is no longer at its name (another workstation's
    // failed first save removed it) fails, as the record would go with it.
    void writeAt(qint64 n, const QByteArray& buffer);
    qint64 append(const QByteArray& buffer);  // the new record's number

    // Sequential reading from record 1.
    bool atEnd() const;
    void readNext(QByteArray& buffer);

    // A lock on the whole file, shared or exclusive, for the moment of one
    // operation. A process holds one lock on a file whatever its threads do,
    // so a scan on several threads takes one shared lock for all of them.
    class Lock;
    // count records from record first (from 1) in one read, for scans of the
    // whole file; several threads may read at once. Takes no lock: the
    // caller holds a shared one for the whole scan.
    void readRecords(qint64 first, qint64 count, QByteArray& buffer) const;

    // Closes the file; it reports nothing, since every write and append was
    // on the disk before it returned.
    void close();

private:
    [[noreturn]] void fail(const char* what) const;
    void checkSize(const QByteArray& buffer) const;
    void checkNumber(qint64 n) const;
    bool readBytes(qint64 at, char* data, qint64 size) const;
    bool writeBytes(qint64 at, const char* data, qint64 size);
    bool stillNamed(struct stat& opened) const;
    void checkStillNamed() const;
    void removeIfCreatedEmpty();

    QString path_;
    int recordSize_;
    int fd_ = -1;
    bool created_ = false;  // by this opening: its first append syncs the folder too
    qint64 position_ = 0;
    QByteArray ahead_;  // records read ahead by readNext
    qint64 aheadFirst_ = 0;
    qint64 aheadCount_ = 0;
    mutable qint64 base_ = -1;  // the program's memory at the first countToHold
};

class ArchiveFile::Lock {
public:
    Lock(const ArchiveFile& file, bool exclusive);  // waits for the lock
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    const ArchiveFile& file_;
    bool held_ = false;
};
