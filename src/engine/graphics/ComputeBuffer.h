#pragma once

#include <memory>
#include <span>

#include "core/Bytes.h"
#include "core/Ref.h"
#include "engine/math/Matrix4x4.h"

namespace gpu {
class Buffer;
}

/// An array on the device, all zero at first: a shader's storage block, instance matrices, or the arguments of an
/// indirect draw. Without graphics it is kept in memory, and no kernel changes it.
class ComputeBuffer final : public RefCounted {
public:
    /// `stride` is the bytes of an element, a multiple of 4. At most 256 MB in all.
    ComputeBuffer(int count, int stride);
    ~ComputeBuffer() override;

    PROPERTY int count() const { return m_count; }
    PROPERTY int stride() const { return m_stride; }

    /// Writes whole elements from `firstElement` on. Throws `RangeError` when they do not fit.
    void SetData(ByteView data, int firstElement = 0);
    void SetInts(const std::vector<int>& values) { Write<int>(values); }
    void SetFloats(const std::vector<float>& values) { Write<float>(values); }
    void SetMatrices(const std::vector<Matrix4x4>& values) { Write<Matrix4x4>(values); }
    /// Reading waits for the device.
    Bytes GetData() const;
    std::vector<int> GetInts() const;
    std::vector<float> GetFloats() const;
    std::vector<Matrix4x4> GetMatrices() const;
    /// Copies elements from another buffer of the same stride, on the device.
    void CopyFrom(const ComputeBuffer& source, int sourceElement, int firstElement, int elementCount);

    /// Frees the storage and leaves a husk.
    ALLOW_DESTROYED void Release();
    ALLOW_DESTROYED bool IsValid() const { return IsAlive(); }

    template <class T>
    NATIVE_ONLY void Write(std::span<const T> values, int firstElement = 0) {
        SetData({reinterpret_cast<const uint8_t*>(values.data()), values.size_bytes()}, firstElement);
    }
    NATIVE_ONLY size_t byteCount() const { return static_cast<size_t>(m_count) * m_stride; }
    /// Only with a device.
    NATIVE_ONLY const gpu::Buffer& buffer() const;

private:
    /// The byte offset of a range that has been checked.
    size_t OffsetOf(int firstElement, int64_t bytes) const;

    int m_count;
    int m_stride;
    /// Made on the device when first needed there; `m_memory` mirrors it.
    mutable std::unique_ptr<gpu::Buffer> m_buffer;
    mutable Bytes m_memory;
};
