#pragma once

#include <cstdint>

#include "core/Bytes.h"
#include "core/json/JToken.h"

namespace terrain {

/// The bytes of a document's binary member, which must be there; inflated when `compress` is set, and then no
/// further than `expected`.
Bytes StoredBytes(const JToken& member, bool compress, int64_t expected);

/// `resolution` x `resolution` in 64 bits; throws `RangeError`, naming `what`, for a resolution outside 0 to `limit`.
int64_t CheckedSquare(int64_t resolution, int64_t limit, const char* what);

} // namespace terrain
