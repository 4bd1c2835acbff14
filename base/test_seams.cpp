#include "base/test_seams.h"

#include <utility>
#include <vector>

namespace TestSeams {
namespace {
// Built at its first use, so that registrations made at start-up find it
// whatever the order in which the files are initialised.
std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}
}

Reset::Reset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetAll()
{
    for (const auto& reset : resets())
        reset();
}
}
