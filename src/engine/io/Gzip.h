#pragma once

#include "core/Bytes.h"

/// One gzip member (RFC 1952). Any thread may call these.
namespace gzip {

inline constexpr int kDefaultLevel = 6;

/// `level` is 0 to 9. `timeStamp` is in Unix seconds; with 0, equal input gives equal bytes.
Bytes Compress(ByteView bytes, int level = kDefaultLevel, uint32_t timeStamp = 0);

/// Empty input gives empty output. Throws `FormatError` for damaged data and for output past `InflateLimit`.
Bytes Decompress(ByteView bytes);
/// As above, but it stops and throws `FormatError` as soon as the output passes `limit` bytes, for data whose size
/// the caller knows before it inflates.
Bytes Decompress(ByteView bytes, size_t limit);

/// The checksum of gzip and zip, going on from `previous`.
uint32_t Crc32(ByteView bytes, uint32_t previous = 0);

/// The most bytes that one gzip member or zip entry may inflate to: the `maxInflatedBytes` setting.
size_t InflateLimit();

} // namespace gzip
