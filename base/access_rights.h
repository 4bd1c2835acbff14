#pragma once

struct stat;

// Who may do what with a file: its owner, group and permissions, and the
// extended attributes that grant or refuse access (access control lists,
// security labels).
namespace AccessRights {
// Gives the new file open at `to` the rights of the earlier file open at
// `from` (`earlier` its status): no more, no less, an access list that the
// folder's default list gave the new file included. False where the system
// does not let the new file take every one of them (only its administrator
// may give a file to another user).
bool carry(int from, const struct stat& earlier, int to);
}
