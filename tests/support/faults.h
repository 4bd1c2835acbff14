#pragma once
#include <QString>

// Faults of the file system, injected into this process. A test program
// linked with this library defines write, pwrite, pread, fcntl and
// pthread_create itself
// (and exports them, so that Qt's calls come here too); each call goes on to
// the C library unless a fault is armed.
namespace Faults {
// Record locks fail with this errno, as on a file system without locks; 0: they work.
void refuseLocks(int error);
// Every write to a file in this folder fails with ENOSPC, as on a full disk; empty: none.
void fullFolder(const QString& folder);
// The next positioned write (pwrite) stops after `bytes` and the one after
// it fails with EIO; then writes work again.
void breakNextRewrite(int bytes);
// Every positioned read (pread) of a file in this folder fails with EIO and
// is counted, once `after` bytes have been read there; empty: none.
void refuseReadsIn(const QString& folder, qint64 after = 0);
int refusedReads();  // since the folder was set
// After `started` more threads, the system refuses to start another (EAGAIN,
// as when a process meets its limit); -1: threads start.
void refuseThreadsAfter(int started);
// Every fault disarmed.
void reset();
}
