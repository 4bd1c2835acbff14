#include "base/access_rights.h"

#include <QByteArray>

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
// The attributes that decide who may reach a file, beside its permissions.
const char* const kGranting[] = {"system.posix_acl_access", "system.nfs4_acl", "security.selinux", "security.SMACK64"};

enum class Attribute { Held, None, Unknown };

// A file system without extended attributes holds none.
Attribute read(int fd, const char* name, QByteArray& value)
{
    value.clear();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0)
            return errno == ENODATA || errno == ENOTSUP ? Attribute::None : Attribute::Unknown;
        value.resize(size);
        const ssize_t got = ::fgetxattr(fd, name, value.data(), size_t(size));
        if (got >= 0) {
            value.resize(got);
            return Attribute::Held;
        }
        if (errno != ERANGE)  // ERANGE: it grew in between
            return Attribute::Unknown;
    }
    return Attribute::Unknown;
}

// The attribute of `to` made the same as that of `from`, or taken away
// where `from` has none; true once it reads back so.
bool match(int from, int to, const char* name)
{
    QByteArray earlier, now;
    const Attribute wanted = read(from, name, earlier);
    const Attribute held = read(to, name, now);
    if (wanted == Attribute::Unknown || held == Attribute::Unknown)
        return false;
    if (wanted == held && now == earlier)
        return true;
    const bool changed = wanted == Attribute::None
                             ? ::fremovexattr(to, name) == 0
                             : ::fsetxattr(to, name, earlier.constData(), size_t(earlier.size()), 0) == 0;
    return changed && read(to, name, now) == wanted && now == earlier;
}
}

namespace AccessRights {
bool carry(int from, const struct stat& earlier, int to)
{
    // Giving a file to another owner takes the administrator; a group, its
    // membership. The permissions come after: a change of owner drops the
    // set-id bits. An access list sets the group's permissions to its mask,
    // which the earlier permissions show already.
    struct stat own;
    if (::fstat(to, &own) != 0)
        return false;
    if ((own.st_uid != earlier.st_uid || own.st_gid != earlier.st_gid)
        && ::fchown(to, earlier.st_uid, earlier.st_gid) != 0)
        return false;
    const mode_t mode = earlier.st_mode & 07777;
    if (::fchmod(to, mode) != 0)
        return false;
    for (const char* name : kGranting)
        if (!match(from, to, name))
            return false;
    return ::fstat(to, &own) == 0 && own.st_uid == earlier.st_uid && own.st_gid == earlier.st_gid
           && (own.st_mode & 07777) == mode;
}
}
