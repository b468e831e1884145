#pragma once

namespace thread {

namespace detail {
/// Set on the main thread once it is known; see `IsMain`.
extern constinit thread_local bool isMain;
bool FindOutIfMain();
} // namespace detail

/// True on the thread that started the process, which runs the frames and the scripts. One load on that thread.
inline bool IsMain() {
    return detail::isMain || detail::FindOutIfMain();
}

} // namespace thread
