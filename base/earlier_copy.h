#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The earlier bytes of a file that is rewritten in place, kept aside until
// the new ones are safe and put back on a failure. They wait in a nameless
// file, which goes when it is closed however the program ends, on a disk
// where there is one: beside the file itself, or else in the system's
// temporary folder or in /var/tmp, whichever is not in memory (a large file
// there would take its size of the machine's memory). Where both temporary
// folders are in memory, the copy goes there only with ample room to spare
// (earlier_copy.cpp, amplyFits). Only what holds data is copied: the holes
// of a sparse file stay holes, both ways.
class EarlierCopy {
public:
    EarlierCopy() = default;
    ~EarlierCopy();
    EarlierCopy(const EarlierCopy&) = delete;
    EarlierCopy& operator=(const EarlierCopy&) = delete;

    // Copies the first `size` bytes of the file open at `fd`, which lies in
    // `folder`, and leaves the file's position at its start. False when no
    // copy could be made; lackedRoom() then tells whether that was for want
    // of room: a disk too full for it, or memory without room to spare.
    bool keep(int fd, qint64 size, const QByteArray& folder);
    bool lackedRoom() const { return lackedRoom_; }
    bool kept() const { return fd_ >= 0; }
    // The earlier bytes, holes and length back in the file open at `fd`,
    // synced; every step is tried, whatever the disk refuses.
    void putBack(int fd) const;
    void drop();

    // Test seam: the folder that stands for /var/tmp; empty: /var/tmp itself.
    static void setSecondTemporaryFolderForTests(const QString& folder);

private:
    int fd_ = -1;
    qint64 size_ = 0;
    bool lackedRoom_ = false;
};
