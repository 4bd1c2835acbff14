#pragma once
#include <QByteArray>

#include <functional>

// What a program that was ended in the middle of a write leaves beside the
// file it wrote: a draft, a folder of its own work. The next write of that
// file by the same user clears them away.
namespace Leftovers {

enum class Kind { File, Folder };

// Removes the entries of `folder` whose name `matches` takes, of that kind,
// that this user owns and that nobody has changed for ten minutes: a newer
// one may be another workstation's write under way. A folder counts only as
// one of this user's alone (rwx for the owner only), as a program makes for its own work,
// and goes with what it holds. Never follows a link.
void removeStale(const QByteArray& folder, Kind kind, const std::function<bool(const QByteArray& name)>& matches);

// Removes every entry of the open folder but its subfolders (a link goes,
// not what it leads to).
void emptyFolder(int folderFd);

// Names of `length` characters, each of them taken by `allowed`.
bool isRandomPart(const QByteArray& text, int length, int (*allowed)(int));
}
