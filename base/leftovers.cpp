#include "base/leftovers.h"

#include "base/file_lock.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kDraftMark[] = ".~kalvenor-bozza~";
constexpr char kFolderMark[] = ".~kalvenor-modifica~";
constexpr int kDraftDigits = 16;
constexpr int kFolderCharacters = 6;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "." + file + mark, then `length` characters that `allowed` takes.
bool isNamed(const QByteArray& entry, const QByteArray& file, const char* mark, int length, bool (*allowed)(char))
{
    const QByteArray start = '.' + file + mark;
    if (entry.size() != start.size() + length || !entry.startsWith(start))
        return false;
    const QByteArray random = entry.mid(start.size());
    return std::all_of(random.cbegin(), random.cend(), allowed);
}

// A directory stream over a folder already open, from its first entry,
// leaving that descriptor open (a copy of it shares its place).
DIR* listing(int folderFd)
{
    const int fd = ::dup(folderFd);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir && fd >= 0)
        ::close(fd);
    if (dir)
        ::rewinddir(dir);
    return dir;
}

// Every name in the open folder but "." and "..".
void forEachEntry(int folderFd, const std::function<void(const char*)>& act)
{
    DIR* dir = listing(folderFd);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            act(entry->d_name);
    ::closedir(dir);
}

// The entry of this user's, of that type, opened without following a link
// or waiting on a FIFO; -1 when it is anything else. A file that its owner
// may write but not read (a draft takes the mode of the file it replaces)
// is opened for writing, so that its lock can be taken all the same.
int openOwn(int folderFd, const char* name, mode_t type)
{
    struct stat listed, opened;
    if (::fstatat(folderFd, name, &listed, AT_SYMLINK_NOFOLLOW) != 0 || (listed.st_mode & S_IFMT) != type
        || listed.st_uid != ::geteuid())
        return -1;
    const int flags = O_NOFOLLOW | O_CLOEXEC | (type == S_IFDIR ? O_DIRECTORY : O_NONBLOCK);
    int fd = ::openat(folderFd, name, O_RDONLY | flags);
    if (fd < 0 && errno == EACCES && type == S_IFREG)
        fd = ::openat(folderFd, name, O_WRONLY | flags);
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || opened.st_dev != listed.st_dev || opened.st_ino != listed.st_ino)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the name in the folder still leads to the open file.
bool stillAt(int folderFd, const char* name, int fd)
{
    struct stat named, opened;
    return ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0
           && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// A leftover is one that nobody holds: its lock is free, and it is taken
// (and kept until the leftover is gone) so that no write starts on it. A
// file open for writing only takes no shared lock: it takes the exclusive one.
bool unheld(int folderFd, const char* name, int fd)
{
    const bool writeOnly = (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY;
    return (writeOnly ? FileLock::exclusive(fd, 0) : FileLock::shared(fd)) && stillAt(folderFd, name, fd);
}

bool holdsOnly(int folderFd, const Leftovers::Entries& ownEntry)
{
    bool only = true;
    forEachEntry(folderFd, [&](const char* name) {
        only = only && (std::strcmp(name, Leftovers::kLockFile) == 0 || ownEntry(QByteArray(name)));
    });
    return only;
}

void removeEditFolder(int parentFd, const char* name, const Leftovers::Entries& ownEntry)
{
    struct stat st;
    const int fd = openOwn(parentFd, name, S_IFDIR);
    if (fd < 0)
        return;
    const int lock =
        ::fstat(fd, &st) == 0 && (st.st_mode & 0777) == 0700 ? openOwn(fd, Leftovers::kLockFile, S_IFREG) : -1;
    if (lock >= 0 && unheld(fd, Leftovers::kLockFile, lock) && holdsOnly(fd, ownEntry)) {
        Leftovers::emptyFolder(fd, ownEntry);
        ::unlinkat(parentFd, name, AT_REMOVEDIR);
    }
    if (lock >= 0)
        ::close(lock);
    ::close(fd);
}

// Acts on each entry of the folder that `matches` takes.
void forEachMatch(const QByteArray& folder, const std::function<bool(const QByteArray&)>& matches,
                  const std::function<void(int, const char*)>& act)
{
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    forEachEntry(fd, [&](const char* name) {
        if (matches(QByteArray(name)))
            act(fd, name);
    });
    ::close(fd);
}
}

namespace Leftovers {
const char kLockFile[] = ".~kalvenor-blocco~";

QByteArray draftName(const QByteArray& file)
{
    const QByteArray digits =
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(kDraftDigits, '0');
    return '.' + file + kDraftMark + digits;
}

QByteArray editFolderTemplate(const QByteArray& file)
{
    return '.' + file + kFolderMark + QByteArray(kFolderCharacters, 'X');
}

void removeDrafts(const QByteArray& folder, const QByteArray& file)
{
    const auto isDraft = [&file](const QByteArray& entry) {
        return isNamed(entry, file, kDraftMark, kDraftDigits, isHexDigit);
    };
    forEachMatch(folder, isDraft, [](int folderFd, const char* name) {
        const int fd = openOwn(folderFd, name, S_IFREG);
        if (fd < 0)
            return;
        if (unheld(folderFd, name, fd))
            ::unlinkat(folderFd, name, 0);
        ::close(fd);
    });
}

void removeEditFolders(const QByteArray& folder, const QByteArray& file, const Entries& ownEntry)
{
    const auto isEditFolder = [&file](const QByteArray& entry) {
        return isNamed(entry, file, kFolderMark, kFolderCharacters, isLetterOrDigit);
    };
    forEachMatch(folder, isEditFolder,
                 [&ownEntry](int folderFd, const char* name) { removeEditFolder(folderFd, name, ownEntry); });
}

void emptyFolder(int folderFd, const Entries& ownEntry)
{
    forEachEntry(folderFd, [&](const char* name) {
        if (std::strcmp(name, kLockFile) != 0 && ownEntry(QByteArray(name)))
            ::unlinkat(folderFd, name, 0);
    });
    ::unlinkat(folderFd, kLockFile, 0);
}
}
