/*
 * Reads a frame in two stages: the header alone, then header and body together once the length is
 * known. `Begin` sets the first target; the caller fills `Missing` and reports to `Advance`, which
 * raises the target. Raising it can reallocate the array, so a span from `Missing` must not be
 * kept across `Advance`.
 */
#include "host/net/internal/FrameReader.h"

#include "core/Format.h"
#include "host/net/SocketMessage.h"

namespace net {

void GrowArray(Bytes& array, int count) {
    if (count > kMaxArrayLength)
        throw RangeError(text::Format("A message cannot hold {0} bytes", count));
    int64_t length = array.empty() ? SocketMessage::BufferLength : std::ssize(array);
    // From 4096, a count of 10000 gives 16384. An array that is long enough keeps its length.
    while (length < count)
        length *= 2;
    array.resize(length);
}

void FrameReader::Begin(Bytes& array) {
    m_array = &array;
    m_offset = 0;
    Expect(m_layout.headLength);
}

std::span<uint8_t> FrameReader::Missing() const {
    return std::span(*m_array).first(m_count).subspan(m_offset);
}

bool FrameReader::Advance(size_t byteCount) {
    m_offset += static_cast<int>(byteCount);
    // A body length of 6 after a 4-byte header moves the target to 10. A length of 0 leaves it at
    // 4, and the frame is complete at once.
    if (m_offset == m_layout.headLength && m_count == m_layout.headLength) {
        const int32_t bodyLength = ReadPackageLength();
        if (bodyLength < 0)
            throw RangeError(text::Format("The body length {0} is negative", bodyLength));
        // Added in 64 bits, so that a huge length meets the limit check instead of overflowing.
        Expect(int64_t{m_layout.headLength} + bodyLength);
    }
    return m_offset == m_count;
}

int32_t FrameReader::ReadPackageLength() const {
    uint32_t length = 0;
    for (const uint8_t byte : ByteView(*m_array).subspan(m_layout.packageLengthIndex, sizeof length))
        length = length << 8 | byte;
    return static_cast<int32_t>(length);
}

void FrameReader::Expect(int64_t count) {
    if (count > m_layout.maxFrameBytes)
        throw RangeError(
            text::Format("A frame of {0} bytes exceeds maxFrameBytes, {1}", count, m_layout.maxFrameBytes));
    m_count = static_cast<int>(count);
    GrowArray(*m_array, m_count);
}

} // namespace net
