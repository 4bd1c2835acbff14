#include "app/settings_copy.h"

#include "base/descriptor_path.h"
#include "base/file_io.h"

#include <atomic>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool put(int fd, const QByteArray& bytes)
{
    static std::atomic<qint64> copies{0};
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(++copies), 0}};
    return FileIo::writeAll(fd, bytes.constData(), bytes.size()) && ::futimens(fd, times) == 0;
}
}

SettingsCopy::SettingsCopy(const QByteArray& bytes)
{
    memory_ = ::memfd_create("unins000.dll", MFD_CLOEXEC);
    if (memory_ >= 0 && put(memory_, bytes))
        path_ = DescriptorPath::of(memory_);
    if (!path_.isEmpty())
        return;
    if (file_.open() && put(file_.handle(), bytes))
        path_ = file_.fileName();
}

SettingsCopy::~SettingsCopy()
{
    if (memory_ >= 0)
        ::close(memory_);
}
