#include "support/faults.h"

#include "base/test_seams.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <mutex>
#include <pthread.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
std::atomic<int> lockError{0};
std::atomic<int> locksBusy{0};
QList<QByteArray> noRoomPrefixes;  // with a trailing slash
QByteArray memoryPrefix;           // the folder of inMemory
qint64 memorySize = 0;             // its size and free bytes; 0: the real ones
qint64 memoryFree = 0;
std::atomic<bool> attributesRefused{false};
std::atomic<int> rewriteBytes{-1};  // -1: not armed; -2: the next pwrite fails
std::mutex folderMutex;
QByteArray folderPrefix;  // with a trailing slash; empty: not armed
QByteArray readsPrefix;   // the same for refused reads
std::atomic<int> readsRefused{0};
std::atomic<qint64> readsLeft{0};  // bytes read there before the refusals
QByteArray imagePrefix;            // the folder of readAs
QByteArray image;
std::atomic<int> threadsLeft{-1};  // -1: not armed
QByteArray discardPrefix;          // the folder of discardWritesIn
QByteArray breakPrefix;            // the folder of breakWriteIn
qint64 breakBytes = -1;            // -1: not armed; 0: the next write fails
QByteArray syncPrefix;             // the folder of failSyncs
Faults::Syncs syncsFailing = Faults::Syncs::OfFiles;
std::atomic<bool> chownRefused{false};
QByteArray closePrefix;   // the folder of failClosesIn
QByteArray recordPrefix;  // the folder of recordIn
QStringList events;
std::atomic<void (*)()> threadStarted{nullptr};

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool inFolder(int fd, const QByteArray& prefix)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    if (prefix.isEmpty())
        return false;
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 && QByteArray(target, int(n)).startsWith(prefix);
}

// Where a descriptor leads: a file, or a folder opened as such.
QByteArray pathOf(int fd)
{
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? QByteArray(target, int(n)) : QByteArray();
}

bool inFullFolder(int fd)
{
    if (inFolder(fd, folderPrefix))
        return true;
    const QByteArray path = pathOf(fd);
    std::lock_guard<std::mutex> guard(folderMutex);
    for (const QByteArray& prefix : noRoomPrefixes)
        if (path.startsWith(prefix) && !path.mid(prefix.size()).contains('/'))
            return true;
    return false;
}

// A path relative to the folder of the prefix: "." for the folder itself,
// empty when outside it. Call with folderMutex held.
QByteArray relative(const QByteArray& path, const QByteArray& prefix)
{
    if (prefix.isEmpty())
        return QByteArray();
    if (path == prefix.chopped(1))
        return ".";
    return path.startsWith(prefix) ? path.mid(prefix.size()) : QByteArray();
}

QByteArray absolute(const char* path)
{
    return QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(QFile::decodeName(path))));
}

void record(const char* what, const QByteArray& path)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    const QByteArray name = relative(path, recordPrefix);
    if (!name.isEmpty())
        events << QString::fromUtf8(QByteArray(what) + ' ' + name);
}

// A sync that the armed fault refuses, then recorded as it goes on.
bool syncRefused(int fd)
{
    const QByteArray path = pathOf(fd);
    {
        std::lock_guard<std::mutex> guard(folderMutex);
        const QByteArray name = relative(path, syncPrefix);
        if (!name.isEmpty()
            && (name == "." ? syncsFailing == Faults::Syncs::OfTheFolder : syncsFailing == Faults::Syncs::OfFiles)) {
            errno = EIO;
            return true;
        }
    }
    record("sync", path);
    return false;
}

// How much of a write to this descriptor the armed break lets through, or
// -1 when it fails.
ssize_t allowedWrite(int fd, size_t count)
{
    if (!inFolder(fd, breakPrefix))
        return ssize_t(count);
    std::lock_guard<std::mutex> guard(folderMutex);
    if (breakBytes < 0)
        return ssize_t(count);
    if (breakBytes == 0) {
        breakBytes = -1;
        breakPrefix.clear();
        return -1;
    }
    const qint64 allowed = std::min<qint64>(qint64(count), breakBytes);
    breakBytes -= allowed;
    return ssize_t(allowed);
}

// What a read of `got` bytes at `offset` finds where the image stands for
// the file's bytes.
void putImage(char* buffer, ssize_t got, off_t offset)
{
    QByteArray bytes;
    {
        std::lock_guard<std::mutex> guard(folderMutex);
        bytes = image;
    }
    for (ssize_t done = 0; done < got && !bytes.isEmpty();) {
        const qsizetype at = qsizetype((offset + done) % bytes.size());
        const ssize_t n = std::min<ssize_t>(got - done, ssize_t(bytes.size() - at));
        std::memcpy(buffer + done, bytes.constData() + at, size_t(n));
        done += n;
    }
}

QByteArray prefixOf(const QString& folder)
{
    return folder.isEmpty() ? QByteArray() : QFile::encodeName(QDir::cleanPath(folder)) + '/';
}
const TestSeams::Reset resetFaults(&Faults::reset);
}

namespace Faults {
void refuseLocks(int error) { lockError = error; }

int busyLocks() { return locksBusy; }

void noRoomIn(const QStringList& folders)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    noRoomPrefixes.clear();
    for (const QString& folder : folders)
        noRoomPrefixes << prefixOf(folder);
}

void inMemory(const QString& folder, qint64 size, qint64 free)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    memoryPrefix = prefixOf(folder);
    memorySize = size;
    memoryFree = free;
}

void refuseAttributes(bool refuse) { attributesRefused = refuse; }

void fullFolder(const QString& folder)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    folderPrefix = prefixOf(folder);
}

void refuseReadsIn(const QString& folder, qint64 after)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    readsPrefix = prefixOf(folder);
    readsRefused = 0;
    readsLeft = after;
}

int refusedReads() { return readsRefused; }

void readAs(const QString& folder, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    imagePrefix = folder.isEmpty() || bytes.isEmpty() ? QByteArray() : prefixOf(folder);
    image = bytes;
}

void breakNextRewrite(int bytes) { rewriteBytes = bytes; }

void refuseThreadsAfter(int started) { threadsLeft = started; }

void discardWritesIn(const QString& folder)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    discardPrefix = prefixOf(folder);
}

void breakWriteIn(const QString& folder, qint64 bytes)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    breakPrefix = prefixOf(folder);
    breakBytes = folder.isEmpty() ? -1 : bytes;
}

void failSyncs(const QString& folder, Syncs which)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    syncPrefix = prefixOf(folder);
    syncsFailing = which;
}

void refuseChown(bool refuse) { chownRefused = refuse; }

void failClosesIn(const QString& folder)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    closePrefix = prefixOf(folder);
}

void recordIn(const QString& folder)
{
    std::lock_guard<std::mutex> guard(folderMutex);
    recordPrefix = prefixOf(folder);
    events.clear();
}

QStringList recorded()
{
    std::lock_guard<std::mutex> guard(folderMutex);
    return events;
}
void watchThreadStarts(void (*started)()) { threadStarted = started; }

void reset()
{
    refuseLocks(0);
    locksBusy = 0;
    noRoomIn({});
    inMemory(QString());
    refuseAttributes(false);
    fullFolder(QString());
    refuseReadsIn(QString());
    readAs(QString(), QByteArray());
    rewriteBytes = -1;
    refuseThreadsAfter(-1);
    discardWritesIn(QString());
    breakWriteIn(QString(), -1);
    failSyncs(QString(), Syncs::OfFiles);
    refuseChown(false);
    failClosesIn(QString());
    recordIn(QString());
    watchThreadStarts(nullptr);
}
}

extern "C" {
ssize_t write(int fd, const void* buffer, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (inFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    if (inFolder(fd, discardPrefix))
        return ssize_t(count);
    const ssize_t allowed = allowedWrite(fd, count);
    if (allowed < 0) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, size_t(allowed));
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (inFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    int armed = rewriteBytes.load();
    if (armed == -2 && rewriteBytes.compare_exchange_strong(armed, -1)) {
        errno = EIO;
        return -1;
    }
    if (armed >= 0 && rewriteBytes.compare_exchange_strong(armed, -2))
        count = std::min(count, size_t(armed));
    return real(fd, buffer, count, offset);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    if (inFolder(fd, imagePrefix)) {
        const ssize_t got = real(fd, buffer, count, offset);
        putImage(static_cast<char*>(buffer), got, offset);
        return got;
    }
    if (inFolder(fd, readsPrefix)) {
        if (readsLeft.load() <= 0) {
            ++readsRefused;
            errno = EIO;
            return -1;
        }
        const ssize_t got = real(fd, buffer, count, offset);
        if (got > 0)
            readsLeft -= got;
        return got;
    }
    return real(fd, buffer, count, offset);
}

int fcntl(int fd, int command, ...)
{
    static const auto real = next<int (*)(int, int, ...)>("fcntl");
    va_list args;
    va_start(args, command);
    void* argument = va_arg(args, void*);
    va_end(args);
    switch (command) {
    case F_GETLK:
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_GETLK:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
        if (const int error = lockError.load()) {
            errno = error;
            return -1;
        }
        {
            const int result = real(fd, command, argument);
            if (result == -1 && (errno == EAGAIN || errno == EACCES))
                ++locksBusy;
            return result;
        }
    default: break;
    }
    return real(fd, command, argument);
}

int fstatfs(int fd, struct statfs* fs)
{
    static const auto real = next<int (*)(int, struct statfs*)>("fstatfs");
    const int result = real(fd, fs);
    if (result == 0 && inFolder(fd, memoryPrefix)) {
        fs->f_type = TMPFS_MAGIC;
        std::lock_guard<std::mutex> guard(folderMutex);
        if (memorySize > 0 && fs->f_bsize > 0) {
            fs->f_blocks = fsblkcnt_t(memorySize / fs->f_bsize);
            fs->f_bfree = fs->f_bavail = fsblkcnt_t(memoryFree / fs->f_bsize);
        }
    }
    return result;
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    static const auto real = next<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    if (attributesRefused) {
        errno = EPERM;
        return -1;
    }
    return real(fd, name, value, size, flags);
}

int fremovexattr(int fd, const char* name)
{
    static const auto real = next<int (*)(int, const char*)>("fremovexattr");
    if (attributesRefused) {
        errno = EPERM;
        return -1;
    }
    return real(fd, name);
}

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    return syncRefused(fd) ? -1 : real(fd);
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    return syncRefused(fd) ? -1 : real(fd);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    static const auto real = next<int (*)(int, uid_t, gid_t)>("fchown");
    if (chownRefused) {
        errno = EPERM;
        return -1;
    }
    return real(fd, owner, group);
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    const bool fails = inFolder(fd, closePrefix);
    const int result = real(fd);
    if (result != 0 || !fails)
        return result;
    errno = EIO;
    return -1;
}

int rename(const char* from, const char* to)
{
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    if (result == 0)
        record("rename", absolute(to));
    return result;
}

int rmdir(const char* path)
{
    static const auto real = next<int (*)(const char*)>("rmdir");
    const int result = real(path);
    if (result == 0)
        record("rmdir", absolute(path));
    return result;
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument)
{
    static const auto real =
        next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    int left = threadsLeft.load();
    while (left >= 0) {
        if (left == 0)
            return EAGAIN;
        if (threadsLeft.compare_exchange_weak(left, left - 1))
            break;
    }
    const int result = real(thread, attributes, start, argument);
    if (result == 0)
        if (void (*const started)() = threadStarted.load())
            started();
    return result;
}
}
