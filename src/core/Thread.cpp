#include "core/Thread.h"

#include <thread>

namespace thread {

bool IsMain() {
    static const std::thread::id mainThread = std::this_thread::get_id();
    return std::this_thread::get_id() == mainThread;
}

namespace {
[[maybe_unused]] const bool kRecordedAtStart = IsMain();
}

} // namespace thread
