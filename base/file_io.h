#pragma once
#include <QtGlobal>

// Writes on a file descriptor that go on after an interrupted or a short
// write until every byte is written or the system refuses one.
namespace FileIo {
// At offset `at`, or at the file's position when `at` is negative. False
// with errno set on a failure; the bytes before it may have been written.
bool writeAll(int fd, const char* data, qint64 size, qint64 at = -1);
}
