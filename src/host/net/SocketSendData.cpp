/*
 * Holds the bytes of one send with a cursor over them, all under one mutex. The setters and
 * `FillBuffer` go through `LockForChange`, which refuses while a send runs. A send calls
 * `BeginSending`, then `Unsent` and `MarkSent` in turn until `complete`, and at last `EndSending`.
 */
#include "host/net/SocketSendData.h"

#include "core/Number.h"

SocketSendData::SocketSendData() : m_data(BufferLength), m_count(BufferLength) {}

SocketSendData::SocketSendData(ByteView buffer) {
    FillBuffer(buffer, 0);
}

const Bytes& SocketSendData::data() const {
    return m_data;
}

void SocketSendData::set_data(ByteView value) {
    // The count and the offset stay as they were, so a shorter array can put them out of range
    // until `BeginSending` checks.
    const auto lock = LockForChange();
    m_data.assign(value.begin(), value.end());
}

int SocketSendData::offset() const {
    const std::lock_guard lock(m_mutex);
    return m_offset;
}

void SocketSendData::set_offset(int value) {
    const auto lock = LockForChange();
    m_offset = value;
}

int SocketSendData::count() const {
    const std::lock_guard lock(m_mutex);
    return m_count;
}

void SocketSendData::set_count(int value) {
    const auto lock = LockForChange();
    m_count = value;
}

Ref<Socket> SocketSendData::socket() const {
    const std::lock_guard lock(m_mutex);
    return m_socket;
}

void SocketSendData::set_socket(const Ref<Socket>& value) {
    const auto lock = LockForChange();
    m_socket = value;
}

bool SocketSendData::complete() const {
    const std::lock_guard lock(m_mutex);
    return m_offset >= m_count;
}

void SocketSendData::FillBuffer(ByteView buffer, int offset) {
    const auto lock = LockForChange();
    m_count = static_cast<int>(number::CheckedCount({std::ssize(buffer)}, INT32_MAX, "the bytes to send"));
    m_data.assign(buffer.begin(), buffer.end());
    m_offset = offset;
}

void SocketSendData::BeginSending() {
    const auto lock = LockForChange();
    // `Unsent` slices without checks and relies on this one. With 10 bytes of data and a count of
    // 8, an offset of 3 leaves 5 bytes to send, while an offset of 9 throws.
    if (m_offset < 0 || m_offset > m_count || m_count > std::ssize(m_data))
        throw RangeError("The offset and the count lie outside the data");
    m_sending = true;
}

ByteView SocketSendData::Unsent() const {
    const std::lock_guard lock(m_mutex);
    return ByteView(m_data).first(m_count).subspan(m_offset);
}

void SocketSendData::MarkSent(size_t byteCount) {
    const std::lock_guard lock(m_mutex);
    m_offset += static_cast<int>(byteCount);
}

void SocketSendData::EndSending() {
    const std::lock_guard lock(m_mutex);
    m_sending = false;
}

bool SocketSendData::IsSending() const {
    const std::lock_guard lock(m_mutex);
    return m_sending;
}

void SocketSendData::ClearSocket() {
    const std::lock_guard lock(m_mutex);
    m_socket = nullptr;
}

// Returns the held lock, so that no send can begin between this check and the caller's change.
std::unique_lock<std::mutex> SocketSendData::LockForChange() {
    std::unique_lock lock(m_mutex);
    if (m_sending)
        throw StateError("The record is being sent");
    return lock;
}
