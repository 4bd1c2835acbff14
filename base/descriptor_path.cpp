#include "base/descriptor_path.h"

#include "base/test_seams.h"

#include <QFile>

#include <sys/stat.h>

namespace {
QByteArray& prefixForTests()
{
    static QByteArray prefix;
    return prefix;
}
const TestSeams::Reset resetPrefix([] { prefixForTests().clear(); });
}

namespace DescriptorPath {
QString of(int fd)
{
    const QByteArray path =
        (prefixForTests().isEmpty() ? QByteArrayLiteral("/proc/self/fd/") : prefixForTests()) + QByteArray::number(fd);
    struct stat named, opened;
    if (fd < 0 || ::stat(path.constData(), &named) != 0 || ::fstat(fd, &opened) != 0 || named.st_dev != opened.st_dev
        || named.st_ino != opened.st_ino)
        return QString();
    return QFile::decodeName(path);
}

void setPrefixForTests(const QByteArray& prefix) { prefixForTests() = prefix; }
}
