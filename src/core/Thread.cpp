#include "core/Thread.h"

#include <thread>

namespace thread {

constinit thread_local bool detail::isMain = false;

bool detail::FindOutIfMain() {
    static const std::thread::id mainThread = std::this_thread::get_id();
    isMain = std::this_thread::get_id() == mainThread;
    return isMain;
}

namespace {
[[maybe_unused]] const bool kRecordedAtStart = IsMain();
}

} // namespace thread
