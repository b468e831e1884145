/*
 * Holds the checks shared by readers of stored terrain documents: fetching a binary member,
 * inflated or not, and bounding a declared resolution.
 */
#include "host/terrain/internal/Samples.h"

#include "core/Format.h"
#include "engine/io/Gzip.h"

namespace terrain {

Bytes StoredBytes(const JToken& member, bool compress, int64_t expected) {
    std::optional<Bytes> bytes = member.ToBytes();
    if (!bytes)
        member.ThrowNot("binary data");
    // `expected` counts only when inflating. Uncompressed bytes return at their stored length, so
    // the caller must check it.
    return compress ? gzip::Decompress(*bytes, static_cast<size_t>(expected)) : std::move(*bytes);
}

int64_t CheckedSquare(int64_t resolution, int64_t limit, const char* what) {
    if (resolution < 0 || resolution > limit)
        throw RangeError(text::Format("{0}: the resolution {1} is outside 0 to {2}", what, resolution, limit));
    return resolution * resolution;
}

} // namespace terrain
