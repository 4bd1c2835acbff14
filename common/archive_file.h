#pragma once
#include <QByteArray>
#include <QString>
#include <stdexcept>

class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One opening of an archive: a file of fixed-size records and nothing else.
// Record n (from 1) lies at (n - 1) * size; a trailing part shorter than a
// record is not counted. Every failure throws ArchiveError; the destructor
// closes the file on every way out.
//
// Workstations may share the folder: writes and appends hold an advisory
// lock on the file for their moment, and an append counts the records under
// that same lock, so two appends never take the same number.
class ArchiveFile {
public:
    // Opens the file for reading and writing; creates it empty only when it
    // does not exist. An existing file that cannot be opened is an error.
    ArchiveFile(const QString& path, int recordSize);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    int count() const;
    void readAt(int n, QByteArray& buffer);
    void writeAt(int n, const QByteArray& buffer);
    int append(const QByteArray& buffer);  // the new record's number

    // Sequential reading from record 1.
    bool atEnd() const;
    void readNext(QByteArray& buffer);

    void close();

private:
    void lock(bool exclusive) const;
    void unlock() const;
    void readRecord(int n, QByteArray& buffer) const;
    void writeRecord(int index, const QByteArray& buffer);

    QString path_;
    int recordSize_;
    int fd_ = -1;
    int position_ = 0;
    QByteArray ahead_;  // records read ahead by readNext
    int aheadFirst_ = 0;
    int aheadCount_ = 0;
};
