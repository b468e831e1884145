/*
 * Runs socket operations on two threads that share one Asio context, started by the first socket.
 * `Socket` makes the descriptor and hands it to its `Native`, which the connect handlers share, so
 * that it outlives a `Socket` destroyed during a connect. Each Begin method starts an operation
 * under `Native`'s mutex and returns. The listener hears the end on one of the two threads with
 * that mutex released, so it may start the next operation itself.
 */
#include "engine/sockets/Socket.h"

#include <mutex>
#include <thread>

#include <asio/generic/stream_protocol.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "core/Format.h"
#include "core/Log.h"

namespace {

using Protocol = asio::generic::stream_protocol;

// The work guard is in place before the threads start; without it `run()` would return as soon as
// no operation was pending.
class IoThreads {
public:
    explicit IoThreads(asio::io_context& context) : m_context(context), m_work(context.get_executor()) {
        for (std::thread& thread : m_threads) {
            thread = std::thread([&context] {
                // An exception from a handler leaves `run()`, so the loop enters it again until
                // the context is stopped.
                while (!context.stopped())
                    logging::Guarded([&] { context.run(); });
            });
        }
    }

    ~IoThreads() {
        // Stopping comes first, since `join()` would otherwise wait for threads that the work
        // guard keeps in `run()`.
        m_context.stop();
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    asio::io_context& m_context;
    asio::executor_work_guard<asio::io_context::executor_type> m_work;
    std::array<std::thread, 2> m_threads;
};

asio::io_context& Context() {
    // Never freed: a socket that a static object holds may be closed after the threads have ended.
    static auto* const context = new asio::io_context;
    static const IoThreads threads(*context);
    return *context;
}

Protocol ProtocolOf(AddressFamily family, SocketType type, ProtocolType protocol) {
    if (family != AddressFamily::InterNetwork && family != AddressFamily::InterNetworkV6)
        throw ArgumentError("The address family is not supported");
    if (!(type == SocketType::Stream && protocol == ProtocolType::Tcp) &&
        !(type == SocketType::Dgram && protocol == ProtocolType::Udp))
        throw ArgumentError("The protocol does not fit the socket type");
    // `ProtocolType` carries the IP protocol numbers 6 and 17 and is cast as it is.
    // `InterNetworkV6` is 23, which is not the system's AF_INET6, so the family is mapped.
    return {family == AddressFamily::InterNetwork ? AF_INET : AF_INET6, static_cast<int>(protocol)};
}

Protocol::endpoint EndpointOf(const std::string& ip, int port) {
    std::error_code error;
    // Takes numeric addresses only; a host name is an error here and needs `dns::Lookup` first.
    const asio::ip::address address = asio::ip::make_address(ip, error);
    if (error)
        throw ArgumentError(text::Format("'{0}' is not an IP address", ip));
    if (port < 0 || port > UINT16_MAX)
        throw ArgumentError(text::Format("The port {0} is out of range", port));
    return asio::ip::tcp::endpoint(address, static_cast<uint16_t>(port));
}

} // namespace

struct Socket::Native {
    /// Asio's objects may be used from any thread, but from one at a time.
    std::mutex mutex;
    Protocol::socket socket{Context()};
    asio::steady_timer connectTimer{Context()};
    bool connecting = false;
    std::atomic<bool> connected = false;

    void EndConnect(std::error_code error) {
        const std::lock_guard lock(mutex);
        connecting = false;
        // A close may come between the connect's success and this call; the socket then counts as
        // not connected.
        connected = !error && socket.is_open();
        connectTimer.cancel();
    }

    bool IsConnecting() {
        const std::lock_guard lock(mutex);
        return connecting;
    }
};

Socket::Socket(AddressFamily addressFamily, SocketType socketType, ProtocolType protocolType)
    : m_addressFamily(addressFamily), m_socketType(socketType), m_protocolType(protocolType),
      m_native(std::make_shared<Native>()) {
    const Protocol protocol = ProtocolOf(addressFamily, socketType, protocolType);
    const int type = socketType == SocketType::Stream ? SOCK_STREAM : SOCK_DGRAM;
    const int descriptor = socket(protocol.family(), type | SOCK_CLOEXEC, protocol.protocol());
    if (descriptor < 0)
        throw IoError("Cannot create a socket: " + std::generic_category().message(errno));
    m_native->socket.assign(protocol, descriptor);
}

Socket::~Socket() {
    logging::Guarded([this] { Close(); });
}

bool Socket::Connected() const {
    return m_native->connected;
}

void Socket::Close() {
    const std::lock_guard lock(m_native->mutex);
    std::error_code error;
    // This fails when the peer has already gone, which is no reason to complain.
    if (m_native->connected.exchange(false))
        m_native->socket.shutdown(asio::socket_base::shutdown_both, error);
    // Closing ends pending operations with an error; an aborted connect then cancels its own timer
    // through `EndConnect`.
    m_native->socket.close(error);
    if (error)
        throw IoError("Cannot close the socket: " + error.message());
}

void Socket::BeginConnect(const std::string& ip, int port, int timeoutSeconds,
                          std::shared_ptr<sockets::Listener> listener) {
    const Protocol::endpoint endpoint = EndpointOf(ip, port);
    const std::lock_guard lock(m_native->mutex);
    if (!m_native->socket.is_open())
        throw StateError("The socket is closed");
    // The lock is held until the timer is set, so a connect that ends at once waits in
    // `EndConnect`, and its cancel finds the timer waiting.
    m_native->connecting = true;
    m_native->socket.async_connect(endpoint, [native = m_native, listener](std::error_code error) {
        native->EndConnect(error);
        listener->ConnectedCallback(error);
    });
    m_native->connectTimer.expires_after(std::chrono::seconds(timeoutSeconds));
    m_native->connectTimer.async_wait([native = m_native, listener](std::error_code cancelled) {
        // A timer that has already expired can no longer be cancelled, so `connecting` decides
        // whether the timeout still holds.
        if (!cancelled && native->IsConnecting())
            listener->ConnectTimeoutHandle();
    });
}

void Socket::BeginReceive(std::span<uint8_t> buffer, std::shared_ptr<sockets::Listener> listener) {
    const std::lock_guard lock(m_native->mutex);
    m_native->socket.async_read_some(
        asio::buffer(buffer.data(), buffer.size()),
        [listener = std::move(listener)](std::error_code error, size_t count) {
            // Asio reports an orderly close as `eof`; listeners get one error for an orderly and
            // an abrupt close.
            const bool peerClosed = error == asio::error::eof;
            listener->ReceiveCallback(peerClosed ? std::make_error_code(std::errc::connection_reset) : error, count);
        });
}

void Socket::BeginSend(std::span<const uint8_t> bytes, std::shared_ptr<sockets::Listener> listener) {
    const std::lock_guard lock(m_native->mutex);
    m_native->socket.async_write_some(asio::buffer(bytes.data(), bytes.size()),
                                      [listener = std::move(listener)](std::error_code error, size_t count) {
                                          listener->SendCallback(error, count);
                                      });
}
