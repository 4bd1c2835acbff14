#pragma once
#include <QByteArray>
#include <QtGlobal>

// Writes on a file descriptor that go on after an interrupted or a short
// write until every byte is written or the system refuses one, and the syncs
// that make what was written survive a power cut.
namespace FileIo {
// At offset `at`, or at the file's position when `at` is negative. False
// with errno set on a failure; the bytes before it may have been written.
bool writeAll(int fd, const char* data, qint64 size, qint64 at = -1);

// The file's data on the disk (syncData: and only what reading it back
// needs, such as its size). False with errno set on a failure.
bool sync(int fd);
bool syncData(int fd);
// The folder's entries on the disk: a file created, renamed or removed in it
// is still so after a power cut. A folder that this user may not read is
// one the system gives no way to sync, and counts as synced.
bool syncFolder(const QByteArray& folder);
}
