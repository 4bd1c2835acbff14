#pragma once
#include <QByteArray>

#include <functional>

// What a program ended in the middle of a write leaves beside the file it
// wrote: a draft, a folder of its own work. They carry names that no person
// gives a file (hidden, the file's name, a mark of the program, random
// characters), and while a write runs it holds a lock on its draft, or on
// the lock file of its folder, so that the next write of the file tells a
// leftover from a write under way, here or on another workstation, by the
// lock, never by a clock; where the file system keeps no locks, nothing
// tells them apart, and nothing goes. Nothing else in the folder is
// touched, whatever its name or age.
namespace Leftovers {
// ".<file>.~kalvenor-bozza~" and 16 random hexadecimal digits.
QByteArray draftName(const QByteArray& file);
// ".<file>.~kalvenor-modifica~XXXXXX": mkdtemp puts six random letters and
// digits in place of the X's.
QByteArray editFolderTemplate(const QByteArray& file);
// The file inside an edit folder on which its write holds the lock.
extern const char kLockFile[];

using Entries = std::function<bool(const QByteArray& name)>;

// Removes from `folder` this user's drafts of `file` that no write holds.
void removeDrafts(const QByteArray& folder, const QByteArray& file);
// Removes from `folder` this user's edit folders of `file` (rwx for the
// owner alone) that no write holds; a folder goes only when it holds nothing
// but its lock file and entries that `ownEntry` takes, and stays whole
// otherwise. Never follows a link.
void removeEditFolders(const QByteArray& folder, const QByteArray& file, const Entries& ownEntry);

// Removes the entries of the open folder that `ownEntry` takes, and its lock
// file last; the other entries stay.
void emptyFolder(int folderFd, const Entries& ownEntry);
}
