#pragma once

#include <span>

#include "core/Bytes.h"

namespace net {

/// The most that an array can hold whose length is a signed 32-bit number and grows by doubling.
inline constexpr int kMaxArrayLength = 1 << 30;

/// Doubles the length, from 4096 for an empty array, until it is at least `count`. Throws `RangeError`.
void GrowArray(Bytes& array, int count);

struct FrameLayout {
    int headLength = 0;
    /// Where the body's length lies in the header: four bytes, signed, big-endian.
    int packageLengthIndex = 0;
    /// Header and body together.
    int maxFrameBytes = 0;
};

/// Cuts a byte stream into frames. It never asks for a byte of the next frame.
class FrameReader {
public:
    explicit FrameReader(FrameLayout layout) : m_layout(layout) {}

    /// Starts a frame in `array`, which must stay where it is until the frame is complete. Throws `RangeError`.
    void Begin(Bytes& array);
    /// Where the missing part of the header, or of the body, belongs.
    std::span<uint8_t> Missing() const;
    /// That many of the missing bytes have arrived. True when they complete the frame. Throws `RangeError` for a
    /// header whose length is negative or too large.
    bool Advance(size_t byteCount);
    /// The frame's length, once its header is in.
    int count() const { return m_count; }

private:
    int32_t ReadPackageLength() const;
    void Expect(int64_t count);

    FrameLayout m_layout;
    Bytes* m_array = nullptr;
    int m_offset = 0;
    int m_count = 0;
};

} // namespace net
