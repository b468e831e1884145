#pragma once

#include <mutex>

#include "core/Bytes.h"
#include "engine/sockets/Socket.h"

/// One outgoing byte array. From the start of its send to the end, a change of it throws `StateError`.
class SocketSendData final : public RefCounted {
public:
    static constexpr int BufferLength = 4096;

    SocketSendData();
    explicit SocketSendData(ByteView buffer);

    PROPERTY const Bytes& data() const;
    PROPERTY void set_data(ByteView value);
    /// Bytes already sent.
    PROPERTY int offset() const;
    PROPERTY void set_offset(int value);
    /// Bytes to send in all.
    PROPERTY int count() const;
    PROPERTY void set_count(int value);
    PROPERTY Ref<Socket> socket() const;
    PROPERTY void set_socket(const Ref<Socket>& value);
    PROPERTY bool complete() const;

    void FillBuffer(ByteView buffer, int offset);

    /// Hands the record to a send. Throws when it is in one already, or its range lies outside its array.
    NO_PATCH("the send worker's hand-over of the record: a script call in the middle of a send would tear it")
    void BeginSending();
    /// Valid until `EndSending`.
    NO_PATCH("the send worker's hand-over of the record: a script call in the middle of a send would tear it")
    ByteView Unsent() const;
    NO_PATCH("the send worker's hand-over of the record: a script call in the middle of a send would tear it")
    void MarkSent(size_t byteCount);
    NO_PATCH("the send worker's hand-over of the record: a script call in the middle of a send would tear it")
    void EndSending();
    NO_PATCH("the send worker's hand-over of the record: a script call in the middle of a send would tear it")
    bool IsSending() const;
    /// Drops the socket, even during a send.
    NO_PATCH("the send worker's hand-over of the record: a script call in the middle of a send would tear it")
    void ClearSocket();

private:
    NATIVE_ONLY std::unique_lock<std::mutex> LockForChange();

    mutable std::mutex m_mutex;
    Bytes m_data;
    int m_offset = 0;
    int m_count = 0;
    Ref<Socket> m_socket;
    bool m_sending = false;
};
