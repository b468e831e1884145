#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/Error.h"
#include "engine/io/Gzip.h"

/// Collects what `step(space)` inflates; it gives the count of bytes written, or nothing at the end. The memory
/// grows with the bytes that really arrive: `expected`, a size that the data declares, only keeps it from overshooting.
/// Output past `limit`, which the setting caps, is an error.
template <class Step>
Bytes CollectInflated(uint64_t expected, Step&& step, size_t callerLimit = SIZE_MAX) {
    constexpr size_t kFirstSpace = 64 * 1024;
    const size_t limit = std::min(gzip::InflateLimit(), callerLimit);
    Bytes output;
    size_t used = 0;
    while (true) {
        if (used == output.size()) {
            const size_t next = std::min(std::max(used * 4, kFirstSpace), limit + 1);
            output.resize(expected >= used && expected < next ? expected + 1 : next);
        }
        const std::optional<size_t> count = step(std::span(output).subspan(used));
        if (!count)
            break;
        used += *count;
        if (used > limit)
            throw FormatError(limit == callerLimit
                                  ? "the data inflates to more than its size allows"
                                  : "the data inflates to more than the maxInflatedBytes setting allows");
    }
    output.resize(used);
    return output;
}
