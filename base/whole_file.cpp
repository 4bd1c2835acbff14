#include "base/whole_file.h"
#include <QFile>
#include <cerrno>
#include <unistd.h>

WholeFileWriter::WholeFileWriter(const QString& path, Fallback fallback) : file_(path), fallback_(fallback) {}

WholeFileWriter::~WholeFileWriter()
{
    if (file_.isOpen())
        abandon();
}

bool WholeFileWriter::open()
{
    failed_ = false;
    if (file_.open(QIODevice::WriteOnly))
        return true;
    // No draft beside the file: write the file itself, once its earlier
    // bytes are in hand to be put back.
    if (fallback_ == InPlace) {
        QFile earlier(file_.fileName());
        if (earlier.open(QIODevice::ReadOnly)) {
            earlier_ = earlier.readAll();
            if (earlier.error() == QFileDevice::NoError) {
                file_.setDirectWriteFallback(true);
                inPlace_ = file_.open(QIODevice::WriteOnly);
            }
        }
    }
    failed_ = !inPlace_;
    return inPlace_;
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
    if (!file_.commit()) {
        if (inPlace_)
            putBackEarlier();
        return false;
    }
    return true;
}

void WholeFileWriter::abandon()
{
    failed_ = true;
    file_.cancelWriting();
    file_.commit();  // after cancelWriting() it only removes the draft, or closes the file
    if (inPlace_)
        putBackEarlier();
}

void WholeFileWriter::putBackEarlier()
{
    // The new bytes went over the old ones: write those back. The space the
    // truncation freed holds them again.
    inPlace_ = false;
    QFile file(file_.fileName());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(earlier_) == earlier_.size()
        && file.flush())
        ::fsync(file.handle());
}

namespace WholeFile {
bool replace(const QString& path, const QByteArray& content, WholeFileWriter::Fallback fallback)
{
    WholeFileWriter writer(path, fallback);
    return writer.open() && writer.write(content) && writer.commit();
}
}
