#include "base/whole_file.h"
#include <cerrno>
#include <unistd.h>

WholeFileWriter::WholeFileWriter(const QString& path) : file_(path) {}

WholeFileWriter::~WholeFileWriter()
{
    if (file_.isOpen())
        abandon();
}

bool WholeFileWriter::open()
{
    failed_ = !file_.open(QIODevice::WriteOnly);
    return !failed_;
}

bool WholeFileWriter::write(const QByteArray& bytes)
{
    if (!failed_ && file_.write(bytes) != bytes.size())
        abandon();
    return !failed_;
}

bool WholeFileWriter::commit()
{
    if (failed_ || !file_.isOpen())
        return false;
    // A network file system may report a failed write only when the data
    // reaches the server: at the sync, before the rename.
    if (!file_.flush() || (::fsync(file_.handle()) != 0 && errno != EINVAL)) {
        abandon();
        return false;
    }
    return file_.commit();
}

void WholeFileWriter::abandon()
{
    failed_ = true;
    file_.cancelWriting();
    file_.commit();  // after cancelWriting() it only removes the draft
}

namespace WholeFile {
bool replace(const QString& path, const QByteArray& content)
{
    WholeFileWriter writer(path);
    return writer.open() && writer.write(content) && writer.commit();
}
}
