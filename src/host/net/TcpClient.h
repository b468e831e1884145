#pragma once

#include <memory>
#include <string>

#include "core/Delegate.h"
#include "host/net/SocketMessage.h"
#include "host/net/SocketSendData.h"

namespace net {
class RecordPools;
class TcpConnection;
} // namespace net

enum class SocketConnectState { Disconnected = 0, Connectting = 1, Connected = 2, Disconnecting = 3 };

/// A stream connection that cuts what it receives into frames, and sends bytes as they are. The socket's work runs
/// on worker threads; the hub hands the results to the callback on the main thread, one a frame. A lost connection
/// gives no message: `IsConnected` turns false. docs/network.md describes the frames.
class TcpClient final : public RefCounted {
public:
    using MessageAction = Delegate<void(Ref<SocketMessage>)>;

    /// Seconds.
    static constexpr int DefaultConnectTimeout = 10;
    /// Bytes of the length field.
    static constexpr int PackageLengthCount = 4;

    /// Throws `RangeError` unless the length field at `packageLengthIndex` lies inside the header.
    TcpClient(const std::string& name, int headLength, int packageLengthIndex,
              const MessageAction& msgAction = nullptr);
    NATIVE_ONLY ~TcpClient() override;

    PROPERTY std::string name() const;
    /// Absent unless connecting or connected.
    PROPERTY Ref<Socket> socket() const;
    PROPERTY std::string host() const;
    /// The address that the last successful lookup gave.
    PROPERTY std::string ip() const;
    PROPERTY int port() const;
    /// Seconds. A change applies to the next connect.
    PROPERTY int connectTimeout() const;
    PROPERTY void set_connectTimeout(int value);
    PROPERTY bool IsConnected() const;

    /// Closes first. The attempt gives one message, `ConnectSucceed` or `ConnectFailed`, unless it is closed.
    void BeginConnect(const std::string& host, int port, int connectTimeout = 10);
    void BeginReconnect();
    /// Drops the messages that have not been delivered.
    void Close();
    /// Closes, forgets the callback and leaves the hub.
    void Reset();

    /// True when the send was started; otherwise the client is closed. Sends go out whole and in order.
    bool Send(ByteView bytes);
    /// Sends the rest of a record whose `socket` is this client's.
    void BeginSend(SocketSendData& sendData);
    /// Calls the callback with the next message, if any, and gives that message.
    Ref<SocketMessage> DispatchMsg();

private:
    PROPERTY SocketConnectState connectState() const;
    void Init(const MessageAction& msgAction);
    void SetMsgAction(const MessageAction& msgAction);
    void DoMsgAction(const Ref<SocketMessage>& msg);
    NO_PATCH("the send worker's hand-over of the record: a script call in the middle of a send would tear it")
    bool StartSend(SocketSendData& record);

    std::string _name;
    std::string _host;
    std::string _ip;
    int _port = 0;
    int _connectTimeout = DefaultConnectTimeout;
    int _headLength = PackageLengthCount;
    int _packageLengthIndex = 0;
    MessageAction _msgAction;
    /// Null for a client that was made without a hub.
    std::shared_ptr<net::RecordPools> m_pools;
    /// The latest attempt; null before it and after a close.
    std::shared_ptr<net::TcpConnection> m_connection;
};
