#pragma once

#include <memory>
#include <span>
#include <string>
#include <system_error>

#include "core/Ref.h"

enum class AddressFamily { InterNetwork = 2, InterNetworkV6 = 23 };
enum class SocketType { Stream = 1, Dgram = 2 };
enum class ProtocolType { Tcp = 6, Udp = 17 };

namespace sockets {

/// Hears how a socket's operations end, on a worker thread. An operation that a close cut short ends with an error.
class Listener {
public:
    virtual ~Listener() = default;

    virtual void ConnectedCallback(std::error_code error) = 0;
    /// The connect is still running. It goes on until the socket is closed.
    virtual void ConnectTimeoutHandle() = 0;
    /// The peer's close is the error "connection reset".
    virtual void ReceiveCallback(std::error_code error, size_t count) = 0;
    virtual void SendCallback(std::error_code error, size_t count) = 0;
};

} // namespace sockets

/// An IPv4 or IPv6 socket whose operations run on a small pool of threads. Any thread may use it.
class Socket final : public RefCounted {
public:
    /// Throws `ArgumentError` for values that do not go together, and `IoError` when the system has no such socket.
    Socket(AddressFamily addressFamily, SocketType socketType, ProtocolType protocolType);
    NATIVE_ONLY ~Socket() override;

    PROPERTY AddressFamily addressFamily() const { return m_addressFamily; }
    PROPERTY SocketType socketType() const { return m_socketType; }
    PROPERTY ProtocolType protocolType() const { return m_protocolType; }
    /// From a successful connect until the close.
    PROPERTY bool Connected() const;

    /// Shuts a connection down in both directions. Closing again does nothing. Throws `IoError`.
    void Close();

    /// Throws `ArgumentError` for a bad address or port, and `StateError` when the socket is closed.
    NATIVE_ONLY void BeginConnect(const std::string& ip, int port, int timeoutSeconds,
                                  std::shared_ptr<sockets::Listener> listener);
    /// These move at least one byte, and perhaps not all. The listener keeps the memory until it is called.
    NATIVE_ONLY void BeginReceive(std::span<uint8_t> buffer, std::shared_ptr<sockets::Listener> listener);
    NATIVE_ONLY void BeginSend(std::span<const uint8_t> bytes, std::shared_ptr<sockets::Listener> listener);

private:
    struct Native;

    const AddressFamily m_addressFamily;
    const SocketType m_socketType;
    const ProtocolType m_protocolType;
    const std::shared_ptr<Native> m_native;
};
