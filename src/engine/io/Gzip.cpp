/*
 * Compresses and inflates gzip data in memory through zlib. Both directions set up a `z_stream`
 * over the caller's bytes, and a guard then releases zlib's state on every way out. Compression
 * finishes in one call into a buffer sized beforehand, while inflation hands `CollectInflated` a
 * step to call until the stream ends.
 */
#include "engine/io/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <climits>
#include <memory>

#include "core/Setting.h"
#include "engine/io/internal/Inflated.h"

namespace gzip {
namespace {

const Setting<int> kMaxInflatedBytes("maxInflatedBytes", 512 * 1024 * 1024);

/// The largest window, with a gzip header and trailer.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kUnknownSystem = 255;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream StreamOver(ByteView input) {
    // `avail_in` is a 32-bit field, so a larger size would be cut by the cast below.
    if (input.size() > INT_MAX)
        throw RangeError("gzip data is limited to 2 GiB");
    z_stream stream{};
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    return stream;
}

// Reads the last four bytes backwards, as they are little-endian: 00 01 00 00 gives 256. Gzip
// keeps the size modulo 2^32 there, so it serves only as a hint for the first allocation.
uint64_t DeclaredSize(ByteView member) {
    uint64_t size = 0;
    for (size_t index = 1; index <= 4 && index <= member.size(); ++index)
        size = size << 8 | member[member.size() - index];
    return size;
}

} // namespace

// For a null pointer zlib returns its starting value, which would lose `previous`; empty input
// therefore never reaches it.
uint32_t Crc32(ByteView bytes, uint32_t previous) {
    return bytes.empty() ? previous : static_cast<uint32_t>(crc32_z(previous, bytes.data(), bytes.size()));
}

size_t InflateLimit() {
    return static_cast<size_t>(std::max(kMaxInflatedBytes.Get(), 0));
}

Bytes Compress(ByteView bytes, int level, uint32_t timeStamp) {
    if (level < 0 || level > 9)
        throw RangeError("the gzip level must be 0 to 9");
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const StreamGuard guard(&stream, &deflateEnd);

    gz_header header{};
    header.time = timeStamp;
    header.os = kUnknownSystem;
    deflateSetHeader(&stream, &header);

    // The bound is asked for after the header is set, so that it counts the header, and the single
    // `Z_FINISH` below has room to complete.
    Bytes output(deflateBound(&stream, bytes.size()) + 16);
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw StateError("gzip compression failed");
    output.resize(stream.total_out);
    return output;
}

Bytes Decompress(ByteView bytes) {
    return Decompress(bytes, SIZE_MAX);
}

Bytes Decompress(ByteView bytes, size_t limit) {
    if (bytes.empty())
        return {};
    z_stream stream = StreamOver(bytes);
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK)
        throw std::bad_alloc();
    const StreamGuard guard(&stream, &inflateEnd);

    // Kept between steps: the call that meets the end still reports its bytes, and only the next
    // one reports that nothing is left.
    int status = Z_OK;
    return CollectInflated(
        DeclaredSize(bytes),
        [&](std::span<uint8_t> space) -> std::optional<size_t> {
            if (status == Z_STREAM_END)
                return std::nullopt;
            stream.next_out = space.data();
            stream.avail_out = static_cast<uInt>(space.size());
            status = inflate(&stream, Z_NO_FLUSH);
            // Input that stops early makes zlib return `Z_BUF_ERROR` without a message, hence the
            // fallback text.
            if (status != Z_OK && status != Z_STREAM_END)
                throw FormatError(std::string("invalid gzip data: ") + (stream.msg ? stream.msg : "unexpected end"));
            return space.size() - stream.avail_out;
        },
        limit);
}

} // namespace gzip
