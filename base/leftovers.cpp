#include "base/leftovers.h"

#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr time_t kStaleAfterSeconds = time_t(10) * 60;

// A directory stream over a folder already open, leaving that descriptor open.
DIR* listing(int folderFd)
{
    const int fd = ::dup(folderFd);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir && fd >= 0)
        ::close(fd);
    return dir;
}

bool isStale(const struct stat& st, time_t now)
{
    return st.st_uid == ::geteuid() && st.st_mtim.tv_sec <= now - kStaleAfterSeconds;
}

void removeFolder(int parentFd, const char* name, const struct stat& listed)
{
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    // The folder that was judged, not one put in its place since.
    if (::fstat(fd, &st) == 0 && st.st_dev == listed.st_dev && st.st_ino == listed.st_ino) {
        Leftovers::emptyFolder(fd);
        ::unlinkat(parentFd, name, AT_REMOVEDIR);
    }
    ::close(fd);
}
}

namespace Leftovers {

void removeStale(const QByteArray& folder, Kind kind, const std::function<bool(const QByteArray& name)>& matches)
{
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = listing(fd);
    const time_t now = std::time(nullptr);
    while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
        const QByteArray name(entry->d_name);
        struct stat st;
        if (!matches(name) || ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !isStale(st, now))
            continue;
        if (kind == Kind::File && S_ISREG(st.st_mode))
            ::unlinkat(fd, entry->d_name, 0);
        else if (kind == Kind::Folder && S_ISDIR(st.st_mode) && (st.st_mode & 0777) == 0700)
            removeFolder(fd, entry->d_name, st);
    }
    if (dir)
        ::closedir(dir);
    ::close(fd);
}

void emptyFolder(int folderFd)
{
    DIR* dir = listing(folderFd);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            ::unlinkat(folderFd, entry->d_name, 0);
    ::closedir(dir);
}

bool isRandomPart(const QByteArray& text, int length, int (*allowed)(int))
{
    if (text.size() != length)
        return false;
    for (const char c : text)
        if (!allowed(static_cast<unsigned char>(c)))
            return false;
    return true;
}
}
