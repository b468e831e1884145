#pragma once

#include <mutex>
#include <vector>

#include "host/net/SocketMessage.h"
#include "host/net/SocketSendData.h"

namespace net {

/// A message on its way between the pool and a callback. Its content travels beside the record and not in it: a
/// script may have kept the record, so only the main thread ever looks inside.
struct Envelope {
    /// Absent until the first delivery.
    Ref<SocketMessage> record;
    int type = 0;
    Bytes data;
    int count = 0;

    /// Main thread only.
    static Envelope Seal(SocketMessage& record);
    Ref<SocketMessage> Open() &&;
};

/// The hub's two last-in first-out pools. Any thread may use them.
class RecordPools {
public:
    /// An empty one when there is none.
    Envelope TakeEnvelope();
    void Push(Envelope envelope);

    Ref<SocketSendData> TakeSendData(ByteView bytes);
    void Push(SocketSendData& record);

private:
    Ref<SocketSendData> PopSendData();

    std::mutex m_messageLock;
    std::vector<Envelope> m_messages;
    std::mutex m_sendDataLock;
    std::vector<Ref<SocketSendData>> m_sendData;
};

} // namespace net
