/*
 * Keeps a block of bytes in memory and, once something asks for it through buffer(), a copy on the
 * device. Writes go to memory first and then to the device copy if there is one, while reads
 * refresh memory from the device, since a kernel may have changed it there. OffsetOf checks
 * liveness and range for both SetData and CopyFrom before either touches a byte. After Release,
 * these calls throw.
 */
#include "engine/graphics/ComputeBuffer.h"

#include <cstring>

#include "core/Error.h"
#include "engine/graphics/internal/Device.h"

namespace {

constexpr int64_t MaxBytes = int64_t{256} * 1024 * 1024;

// Bytes that do not fill a last T are dropped: 100 bytes read as 64-byte matrices give one matrix
// and leave out 36 bytes.
template <class T>
std::vector<T> Elements(const Bytes& bytes) {
    std::vector<T> values(bytes.size() / sizeof(T));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
    return values;
}

} // namespace

ComputeBuffer::ComputeBuffer(int count, int stride) : m_count(count), m_stride(stride) {
    if (count <= 0)
        throw ArgumentError("a buffer has at least one element, not " + std::to_string(count));
    if (stride <= 0 || stride % 4 != 0 || stride > 2048)
        throw ArgumentError("a buffer's stride is a positive multiple of 4 up to 2048, not " + std::to_string(stride));
    // The product is taken in 64 bits because it can pass the range of int: 70,000,000 elements of
    // 64 bytes are 4,480,000,000 bytes. Exactly 256 MB is still accepted.
    if (static_cast<int64_t>(count) * stride > MaxBytes)
        throw RangeError("a buffer holds at most 256 MB");
    m_memory.assign(byteCount(), 0);
}

ComputeBuffer::~ComputeBuffer() = default;

size_t ComputeBuffer::OffsetOf(int firstElement, int64_t bytes) const {
    if (!IsAlive())
        throw NullError("the buffer has been released");
    if (bytes % m_stride != 0)
        throw ArgumentError("the data is " + std::to_string(bytes) + " bytes, not whole elements of " +
                            std::to_string(m_stride));
    const int64_t elements = bytes / m_stride;
    // Subtracting from the count, rather than adding to firstElement, cannot overflow. With 4
    // elements, 2 from index 3 fail because only 1 is left. An empty range at index 4 passes,
    // giving the offset of the end.
    if (firstElement < 0 || firstElement > m_count || elements > m_count - firstElement)
        throw RangeError(std::to_string(elements) + " elements from " + std::to_string(firstElement) +
                         " do not fit in a buffer of " + std::to_string(m_count));
    return static_cast<size_t>(firstElement) * m_stride;
}

void ComputeBuffer::SetData(ByteView data, int firstElement) {
    const size_t offset = OffsetOf(firstElement, static_cast<int64_t>(data.size()));
    if (data.empty())
        return;
    std::memcpy(m_memory.data() + offset, data.data(), data.size());
    // Only the written range is uploaded, so what kernels wrote elsewhere in the device copy
    // survives.
    if (m_buffer)
        gpu::device::WriteBuffer(*m_buffer, offset, data);
}

const gpu::Buffer& ComputeBuffer::buffer() const {
    if (!IsAlive())
        throw NullError("the buffer has been released");
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("a buffer on the device");
    // Data set before this first use exists only in memory, so the new device buffer is filled
    // from there at once. Later calls return the same buffer.
    if (!m_buffer) {
        m_buffer = gpu::device::CreateBuffer(m_memory.size());
        gpu::device::WriteBuffer(*m_buffer, 0, m_memory);
    }
    return *m_buffer;
}

Bytes ComputeBuffer::GetData() const {
    if (!IsAlive())
        throw NullError("the buffer has been released");
    if (m_buffer) {
        // Kernels may have written it.
        gpu::device::ReadBuffer(*m_buffer, m_memory);
    }
    return m_memory;
}

std::vector<int> ComputeBuffer::GetInts() const {
    return Elements<int>(GetData());
}

std::vector<float> ComputeBuffer::GetFloats() const {
    return Elements<float>(GetData());
}

std::vector<Matrix4x4> ComputeBuffer::GetMatrices() const {
    return Elements<Matrix4x4>(GetData());
}

void ComputeBuffer::CopyFrom(const ComputeBuffer& source, int sourceElement, int firstElement, int elementCount) {
    if (source.m_stride != m_stride)
        throw ArgumentError("the buffers' strides differ");
    if (elementCount < 0)
        throw RangeError("a negative number of elements");
    const int64_t bytes = static_cast<int64_t>(elementCount) * m_stride;
    const size_t from = source.OffsetOf(sourceElement, bytes);
    const size_t to = OffsetOf(firstElement, bytes);
    // Both ranges are checked by now, so a bad call changes nothing. The source's memory may be
    // behind its device copy and is refreshed before it is read.
    if (source.m_buffer)
        gpu::device::ReadBuffer(*source.m_buffer, source.m_memory);
    // Source and destination may be the same buffer with overlapping ranges, which memcpy would
    // not allow.
    std::memmove(m_memory.data() + to, source.m_memory.data() + from, static_cast<size_t>(bytes));
    if (m_buffer)
        gpu::device::WriteBuffer(*m_buffer, to, {m_memory.data() + to, static_cast<size_t>(bytes)});
}

void ComputeBuffer::Release() {
    if (!IsAlive())
        return;
    // A second Release returns above. The count and stride stay readable, but the storage is gone.
    m_buffer.reset();
    m_memory.clear();
    m_memory.shrink_to_fit();
    MarkDestroyed();
}
