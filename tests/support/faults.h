#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Faults of the file system, injected into this process. A test program
// linked with this library defines write, pwrite, pread, fcntl, fsync,
// fdatasync, fchown, close, rename, rmdir and pthread_create itself (and
// exports them, so that Qt's calls come here too); each call goes on to the
// C library unless a fault is armed. The allocation fault is a library of
// its own (support/memory_faults.h).
namespace Faults {
// Record locks fail with this errno, as on a file system without locks; 0: they work.
void refuseLocks(int error);
// How many record locks were found held by another since the last reset.
int busyLocks();
// Every write to a file in this folder fails with ENOSPC, as on a full disk; empty: none.
void fullFolder(const QString& folder);
// The next positioned write (pwrite) stops after `bytes` and the one after
// it fails with EIO; then writes work again.
void breakNextRewrite(int bytes);
// Every positioned read (pread) of a file in this folder fails with EIO and
// is counted, once `after` bytes have been read there; empty: none.
void refuseReadsIn(const QString& folder, qint64 after = 0);
int refusedReads();  // since the folder was set
// Every positioned read (pread) of a file in this folder finds, in place of
// the file's bytes, the image repeated from the file's start: a sparse file
// that takes no room on the disk reads as records of that image. Empty: none.
void readAs(const QString& folder, const QByteArray& image);
// After `started` more threads, the system refuses to start another (EAGAIN,
// as when a process meets its limit); -1: threads start.
void refuseThreadsAfter(int started);
// Every write (write) to a file in this folder reports its bytes written
// and writes none, as to a disk that swallows them: a large file made
// without taking room. Empty: none.
void discardWritesIn(const QString& folder);
// After `bytes` more bytes written (write) to files in this folder, the
// write that would go past them stops there and the next one fails with
// ENOSPC, once: a disk that fills, then has room again.
void breakWriteIn(const QString& folder, qint64 bytes);
// fsync and fdatasync fail with EIO: of every file in this folder (and in
// its subfolders), or of the folder itself alone; empty: none.
enum class Syncs { OfFiles, OfTheFolder };
void failSyncs(const QString& folder, Syncs which);
// fchown fails with EPERM, as for a user who may not give a file away.
void refuseChown(bool refuse);
// Every write to a file that lies in one of these folders itself (not in a
// subfolder) fails with ENOSPC, also to a nameless file made there: disks
// with no room left; empty: none.
void noRoomIn(const QStringList& folders);
// fstatfs reports the files in this folder in memory (tmpfs); empty: none.
// With a size: a tmpfs of that many bytes, `free` of them free.
void inMemory(const QString& folder, qint64 size = 0, qint64 free = 0);
// fsetxattr and fremovexattr fail with EPERM, as where a file's access
// lists and labels may not be changed.
void refuseAttributes(bool refuse);
// Every close of a file in this folder closes it, then reports EIO, as a
// network file system reports a write late; empty: none.
void failClosesIn(const QString& folder);
// What reaches the disk in this folder from now, in order: "sync NAME" for
// a file's fsync or fdatasync ("sync ." for the folder's own), "rename NAME"
// for a file renamed to NAME, "rmdir NAME"; names are relative to the folder.
// Empty: nothing recorded.
void recordIn(const QString& folder);
QStringList recorded();
// Called on the thread that started a thread, once it started; null: none.
void watchThreadStarts(void (*started)());
// Every fault disarmed.
void reset();
}
