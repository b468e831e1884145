/*
 * Runs one connection from lookup to close as a chain of asynchronous completions under one mutex.
 * The lookup's answer opens the socket and starts the connect; success posts a message and starts
 * the receive loop, where each completion feeds the frame reader and asks for more bytes. Sends
 * queue up and are written one at a time. Finished frames wait in `m_messages` for `DequeueMsg`. A
 * close can come before any completion, so each one checks the state or the socket before it goes
 * on.
 */
#include "host/net/internal/TcpConnection.h"

#include "core/Format.h"
#include "core/Log.h"
#include "host/net/NetworkTool.h"

namespace net {
namespace {

constexpr std::string_view kLookupFailed = "parse dns failed:{0}\n{1}";
constexpr std::string_view kReceiveError = "EndReceive Error:{0}\n{1}";

} // namespace

// The reader can copy the layout from `m_options` because that member is declared, and so
// initialised, first.
TcpConnection::TcpConnection(Options options) : m_options(std::move(options)), m_reader(m_options.layout) {}

TcpConnection::~TcpConnection() {
    // A close leaves queued sends in place, so their records are released here and can be changed
    // again.
    while (!m_sends.empty())
        m_sends.Pop()->EndSending();
}

Ref<Socket> TcpConnection::socket() const {
    const std::lock_guard lock(m_mutex);
    return m_socket;
}

std::string TcpConnection::ip() const {
    const std::lock_guard lock(m_mutex);
    return m_ip;
}

void TcpConnection::BeginConnect() {
    // The lookup's callback takes this same mutex, which is not recursive, so it must not run
    // inside the `BeginLookup` call.
    const std::lock_guard lock(m_mutex);
    try {
        dns::BeginLookup(m_options.host, [self = shared_from_this()](const dns::Answer& answer) {
            self->GetHostAddressesCallback(answer);
        });
    } catch (const std::exception& error) {
        FailConnect(text::Format("begin connect error:{0}\n{1}", m_options.name, error.what()));
    }
}

void TcpConnection::GetHostAddressesCallback(const dns::Answer& answer) {
    const std::lock_guard lock(m_mutex);
    // A close during the lookup has already changed the state, and the late answer is dropped.
    if (!IsConnecting())
        return;
    if (answer.error)
        return FailConnect(text::Format(kLookupFailed, m_options.host, *answer.error));
    if (answer.addresses.empty())
        return FailConnect(text::Format("parse host failed:{0}", m_options.host));
    try {
        // Only the first address is tried; the others are not a fallback.
        ConnectTo(answer.addresses.front());
    } catch (const std::exception& error) {
        FailConnect(text::Format(kLookupFailed, m_options.host, error.what()));
    }
}

void TcpConnection::ConnectTo(const dns::Address& address) {
    m_ip = address.ip;
    AddressFamily family = address.family;
    m_socket = NetworkTool::CreateSocketInstance(m_ip, family, SocketType::Stream, ProtocolType::Tcp);
    const char* familyName = family == AddressFamily::InterNetworkV6 ? "InterNetworkV6" : "InterNetwork";
    logging::Info(
        text::Format("CreateSocket AddressFamily:{0},ServerIp:{1},Port:{2}", familyName, m_ip, m_options.port));
    m_socket->BeginConnect(m_ip, m_options.port, m_options.connectTimeout, shared_from_this());
}

void TcpConnection::ConnectedCallback(std::error_code error) {
    const std::lock_guard lock(m_mutex);
    if (!IsConnecting())
        return;
    if (error) {
        logging::Warning(text::Format("connect exception...\n{0}", error.message()));
        return PostConnectCallback(false, error.message());
    }
    if (!HasLiveSocket()) {
        logging::Warning("end connect failed:not connected");
        return PostConnectCallback(false, "not connected");
    }
    logging::Info(text::Format("连接成功:{0}", m_options.name));
    // Posted before the first read, so it precedes every frame in the queue. If starting the read
    // fails, the close empties the queue and this message goes too.
    PostConnectCallback(true, "succeed");
    try {
        InitReceiveBuffer();
        BeginReceive();
    } catch (const std::exception& failure) {
        CloseAfterError(kReceiveError, failure.what());
    }
}

void TcpConnection::ConnectTimeoutHandle() {
    const std::lock_guard lock(m_mutex);
    // The timeout and the connect result can race. Whichever takes the lock first changes the
    // state, and the other returns here.
    if (!IsConnecting())
        return;
    PostConnectCallback(false, "connect timeout");
    logging::Info(text::Format("连接超时:{0}", m_options.name));
}

void TcpConnection::FailConnect(const std::string& text) {
    PostConnectCallback(false, text);
    logging::Warning(text);
}

void TcpConnection::PostConnectCallback(bool success, std::string_view text) {
    // The close comes first because it empties the queue.
    if (success)
        m_connectState = SocketConnectState::Connected;
    else
        CloseLocked();
    Envelope message = GetMsgBuffer(success ? SocketMessageType::ConnectSucceed : SocketMessageType::ConnectFailed);
    message.count = static_cast<int>(std::min<size_t>(text.size(), kMaxArrayLength));
    GrowArray(message.data, message.count);
    std::copy_n(text.begin(), message.count, message.data.begin());
    m_messages.Push(std::move(message));
}

Envelope TcpConnection::GetMsgBuffer(SocketMessageType type) const {
    // A pooled envelope still carries its former bytes and count, so the caller must set the count
    // before queueing it.
    Envelope message = m_options.pools ? m_options.pools->TakeEnvelope() : Envelope();
    message.type = static_cast<int>(type);
    return message;
}

std::optional<Envelope> TcpConnection::DequeueMsg() {
    const std::lock_guard lock(m_mutex);
    return m_messages.empty() ? std::nullopt : std::optional(m_messages.Pop());
}

void TcpConnection::InitReceiveBuffer() {
    m_receiveBuffer = GetMsgBuffer(SocketMessageType::Receive);
    // The reader keeps a pointer to this member, so the buffer is replaced in place and `Begin`
    // runs again for each frame.
    m_reader.Begin(m_receiveBuffer.data);
}

void TcpConnection::BeginReceive() {
    if (!HasLiveSocket())
        return CloseAsDisconnected("Receive disconnect:{0}");
    // The socket writes straight into the receive buffer, which must stay untouched until the
    // completion.
    m_socket->BeginReceive(m_reader.Missing(), shared_from_this());
}

void TcpConnection::ReceiveCallback(std::error_code error, size_t count) {
    const std::lock_guard lock(m_mutex);
    if (!HasLiveSocket())
        return CloseAsDisconnected("EndReceive disconnect:{0}");
    if (error)
        return CloseAfterError(kReceiveError, error.message());
    // A bad header throws from `Advance` and ends the connection, since without a usable length
    // the start of the next frame is unknown.
    try {
        if (m_reader.Advance(count)) {
            m_receiveBuffer.count = m_reader.count();
            m_messages.Push(std::move(m_receiveBuffer));
            InitReceiveBuffer();
        }
        BeginReceive();
    } catch (const std::exception& failure) {
        CloseAfterError(kReceiveError, failure.what());
    }
}

bool TcpConnection::BeginSend(SocketSendData& record) {
    const std::lock_guard lock(m_mutex);
    if (!HasLiveSocket()) {
        logging::Warning("send socket closed");
        CloseLocked();
        return false;
    }
    try {
        record.BeginSending();
    } catch (const Error& error) {
        CloseAfterError("send socket failed:{0}\n{1}", error.what());
        return false;
    }
    // Read before the push, which makes the queue non-empty. If a write is already running, its
    // completion gets to this record in turn.
    const bool idle = m_sends.empty();
    m_sends.Push(&record);
    if (idle)
        SendFront();
    return true;
}

void TcpConnection::SendFront() {
    m_socket->BeginSend(m_sends.front()->Unsent(), shared_from_this());
}

void TcpConnection::SendCallback(std::error_code error, size_t count) {
    const std::lock_guard lock(m_mutex);
    const Ref<SocketSendData> record = m_sends.front();
    const Ref<Socket> socket = record->socket();
    // The record's own socket counts too: a record without one closes the connection when its
    // write completes.
    if (!HasLiveSocket() || !socket || !socket->Connected())
        return CloseAsDisconnected("EndSend disconnect:{0}");
    if (error)
        return CloseAfterError("EndSend Error:{0}\n{1}", error.message());
    // If 60 of 100 bytes were written, the record stays at the front and `SendFront` goes on with
    // the other 40.
    record->MarkSent(count);
    if (record->complete()) {
        // The send ends before the record is pooled, because `TakeSendData` discards a record that
        // is still sending.
        m_sends.Pop()->EndSending();
        if (m_options.pools)
            m_options.pools->Push(*record);
    }
    if (!m_sends.empty())
        SendFront();
}

void TcpConnection::CloseAfterError(std::string_view format, std::string_view description) {
    logging::Warning(text::Format(format, m_options.name, description));
    CloseLocked();
}

void TcpConnection::CloseAsDisconnected(std::string_view format) {
    logging::Info(text::Format(format, m_options.name));
    CloseLocked();
}

void TcpConnection::Close() {
    const std::lock_guard lock(m_mutex);
    CloseLocked();
}

void TcpConnection::CloseLocked() {
    if (const Ref<Socket> socket = std::exchange(m_socket, nullptr)) {
        m_connectState = SocketConnectState::Disconnecting;
        // A failing socket close is logged, and the rest of the cleanup still runs.
        try {
            socket->Close();
        } catch (const Error& error) {
            logging::Warning(text::Format("CloseSocket Error:{0}\n,{1}", m_options.name, error.what()));
        }
        logging::Info(text::Format("关闭socket:{0}", m_options.name));
    }
    m_messages = {};
    // Set even without a socket: an attempt still in its lookup has none, and would otherwise go
    // on to connect.
    m_connectState = SocketConnectState::Disconnected;
}

} // namespace net
