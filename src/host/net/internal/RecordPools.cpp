/*
 * Recycles messages and send records through two stacks, each under its own mutex. `Seal` moves a
 * record's content into an envelope, which can then be pooled and refilled without touching the
 * record; `Open` moves the content back for delivery.
 */
#include "host/net/internal/RecordPools.h"

#include "host/net/internal/FrameReader.h"

namespace net {
namespace {

template <class T>
T PopOrEmpty(std::vector<T>& stack) {
    if (stack.empty())
        return {};
    T top = std::move(stack.back());
    stack.pop_back();
    return top;
}

} // namespace

Envelope Envelope::Seal(SocketMessage& record) {
    return {&record, record.type, std::exchange(record.data, {}), record.count};
}

Ref<SocketMessage> Envelope::Open() && {
    if (!record)
        record = New<SocketMessage>();
    // A count of 0 changes only an empty array, which gets its first 4096 bytes.
    GrowArray(data, 0);
    record->type = type;
    record->data = std::move(data);
    record->count = count;
    return std::move(record);
}

Envelope RecordPools::TakeEnvelope() {
    const std::lock_guard lock(m_messageLock);
    return PopOrEmpty(m_messages);
}

void RecordPools::Push(Envelope envelope) {
    const std::lock_guard lock(m_messageLock);
    m_messages.push_back(std::move(envelope));
}

Ref<SocketSendData> RecordPools::TakeSendData(ByteView bytes) {
    const Ref<SocketSendData> record = PopSendData();
    // A script may have pushed a record twice, or during its send.
    if (!record || record->IsSending())
        return New<SocketSendData>(bytes);
    record->FillBuffer(bytes, 0);
    return record;
}

Ref<SocketSendData> RecordPools::PopSendData() {
    const std::lock_guard lock(m_sendDataLock);
    return PopOrEmpty(m_sendData);
}

void RecordPools::Push(SocketSendData& record) {
    // A pooled record would otherwise hold a reference to its old socket.
    record.ClearSocket();
    const std::lock_guard lock(m_sendDataLock);
    m_sendData.emplace_back(&record);
}

} // namespace net
