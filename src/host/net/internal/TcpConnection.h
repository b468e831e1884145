#pragma once

#include <list>
#include <memory>

#include "engine/sockets/Dns.h"
#include "host/net/TcpClient.h"
#include "host/net/internal/FrameReader.h"
#include "host/net/internal/RecordPools.h"

namespace net {

/// A first-in first-out queue that reuses its nodes, so that a steady stream allocates nothing.
template <class T>
class RecyclingQueue {
public:
    bool empty() const { return m_items.empty(); }
    T& front() { return m_items.front(); }

    void Push(T item) {
        if (m_spare.empty())
            m_spare.emplace_back();
        m_spare.front() = std::move(item);
        m_items.splice(m_items.end(), m_spare, m_spare.begin());
    }

    T Pop() {
        m_spare.splice(m_spare.begin(), m_items, m_items.begin());
        return std::move(m_spare.front());
    }

private:
    std::list<T> m_items;
    std::list<T> m_spare;
};

/// One attempt of a `TcpClient` to connect, and the connection that comes of it. The workers see only this, never
/// the client, so a completion that arrives late cannot touch a newer connection. It never calls a script.
class TcpConnection final : public sockets::Listener, public std::enable_shared_from_this<TcpConnection> {
public:
    struct Options {
        std::string name;
        std::string host;
        int port = 0;
        int connectTimeout = 0;
        FrameLayout layout;
        /// Null without a hub.
        std::shared_ptr<RecordPools> pools;
    };

    explicit TcpConnection(Options options);
    ~TcpConnection() override;

    void BeginConnect();
    void Close();
    /// Queues the record's unsent rest. After a failure the connection is closed and the result is false.
    bool BeginSend(SocketSendData& record);
    std::optional<Envelope> DequeueMsg();

    SocketConnectState connectState() const { return m_connectState; }
    Ref<Socket> socket() const;
    /// Empty until the lookup has given one.
    std::string ip() const;

private:
    // Completions, on worker threads.
    void GetHostAddressesCallback(const dns::Answer& answer);
    void ConnectedCallback(std::error_code error) override;
    void ConnectTimeoutHandle() override;
    void ReceiveCallback(std::error_code error, size_t count) override;
    void SendCallback(std::error_code error, size_t count) override;

    // These need the lock.
    bool IsConnecting() const { return m_connectState == SocketConnectState::Connectting; }
    bool HasLiveSocket() const { return m_socket && m_socket->Connected(); }
    void ConnectTo(const dns::Address& address);
    void FailConnect(const std::string& text);
    void PostConnectCallback(bool success, std::string_view text);
    Envelope GetMsgBuffer(SocketMessageType type) const;
    void InitReceiveBuffer();
    void BeginReceive();
    void SendFront();
    void CloseAfterError(std::string_view format, std::string_view description);
    void CloseAsDisconnected(std::string_view format);
    void CloseLocked();

    const Options m_options;
    mutable std::mutex m_mutex;
    std::atomic<SocketConnectState> m_connectState = SocketConnectState::Connectting;
    Ref<Socket> m_socket;
    std::string m_ip;
    RecyclingQueue<Envelope> m_messages;
    /// A read or a write may be using this buffer, or the first record of the sends, even after the close.
    Envelope m_receiveBuffer;
    FrameReader m_reader;
    RecyclingQueue<Ref<SocketSendData>> m_sends;
};

} // namespace net
