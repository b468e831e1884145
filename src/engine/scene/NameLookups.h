#pragma once

#include <cstdint>

/// Counts the lookups by name that the engine makes: property ids, shaders, pass tags, layers and scene objects by
/// name. A steady frame should make none, and tests count them to prove it. One increment of a thread's own counter.
namespace lookups {

inline constinit thread_local int64_t t_byName = 0;

inline void CountByName() {
    ++t_byName;
}

/// The lookups that the calling thread has made in this run.
inline int64_t ByName() {
    return t_byName;
}

} // namespace lookups
