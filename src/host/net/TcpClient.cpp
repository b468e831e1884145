/*
 * Keeps the settings and the callback of a client, and leaves the socket work to a `TcpConnection`
 * made anew for each connect. Construction registers the client with the hub, if there is one.
 * `Send` wraps bytes in a record and passes it to the current connection, and a send that cannot
 * start closes the client. In the other direction `DispatchMsg` takes one queued envelope, opens
 * it into a message and calls the callback.
 */
#include "host/net/TcpClient.h"

#include "core/Log.h"
#include "core/Setting.h"
#include "host/net/NetworkManager.h"
#include "host/net/internal/TcpConnection.h"

namespace {

const Setting<int> kMaxFrameBytes("maxFrameBytes", 64 << 20);

} // namespace

TcpClient::TcpClient(const std::string& name, int headLength, int packageLengthIndex, const MessageAction& msgAction) {
    // Widening keeps the sum from overflowing for an index near the top of `int`. An index of 2
    // needs a header of at least 6 bytes.
    if (packageLengthIndex < 0 || headLength < int64_t{packageLengthIndex} + PackageLengthCount)
        throw RangeError("package head index invalid.");
    _name = name;
    _headLength = headLength;
    _packageLengthIndex = packageLengthIndex;
    Init(msgAction);
}

TcpClient::~TcpClient() {
    // Pending completions share ownership of the connection, so dropping the pointer alone could
    // leave the socket open.
    if (m_connection)
        m_connection->Close();
}

void TcpClient::Init(const MessageAction& msgAction) {
    SetMsgAction(msgAction);
    if (const Ref<NetworkManager> hub = NetworkManager::Ins()) {
        m_pools = hub->pools();
        hub->AddTcpClient(*this);
    }
}

void TcpClient::SetMsgAction(const MessageAction& msgAction) {
    _msgAction = msgAction;
}

std::string TcpClient::name() const {
    return _name;
}

Ref<Socket> TcpClient::socket() const {
    return m_connection ? m_connection->socket() : nullptr;
}

std::string TcpClient::host() const {
    return _host;
}

std::string TcpClient::ip() const {
    const std::string latest = m_connection ? m_connection->ip() : "";
    return latest.empty() ? _ip : latest;
}

int TcpClient::port() const {
    return _port;
}

int TcpClient::connectTimeout() const {
    return _connectTimeout;
}

void TcpClient::set_connectTimeout(int value) {
    _connectTimeout = std::max(value, 0);
}

SocketConnectState TcpClient::connectState() const {
    return m_connection ? m_connection->connectState() : SocketConnectState::Disconnected;
}

bool TcpClient::IsConnected() const {
    return connectState() == SocketConnectState::Connected;
}

void TcpClient::BeginConnect(const std::string& host, int port, int connectTimeout) {
    Close();
    _host = host;
    _port = port;
    _connectTimeout = std::max(connectTimeout, 0);
    // The frame limit is read here, so it stays the same for the life of one connection.
    const net::FrameLayout layout = {_headLength, _packageLengthIndex, kMaxFrameBytes.Get()};
    const auto previous = std::exchange(m_connection, std::make_shared<net::TcpConnection>(net::TcpConnection::Options{
                                                          _name, _host, _port, _connectTimeout, layout, m_pools}));
    // Only a patched `Close` leaves one behind.
    if (previous)
        previous->Close();
    m_connection->BeginConnect();
}

void TcpClient::BeginReconnect() {
    BeginConnect(_host, _port, _connectTimeout);
}

void TcpClient::Close() {
    // Saved while the connection is still there, because `ip` asks it first.
    _ip = ip();
    if (const auto connection = std::exchange(m_connection, nullptr))
        connection->Close();
}

void TcpClient::Reset() {
    // Keeps the client alive to the end of the function, even if leaving the hub drops the last
    // other reference.
    const Ref<TcpClient> keep = this;
    Close();
    SetMsgAction(nullptr);
    if (const Ref<NetworkManager> hub = NetworkManager::Ins())
        hub->RemoveTcpClient(this);
}

bool TcpClient::Send(ByteView bytes) {
    const Ref<SocketSendData> record = m_pools ? m_pools->TakeSendData(bytes) : New<SocketSendData>(bytes);
    // The record needs this socket later: the connection checks it when a write completes.
    record->set_socket(socket());
    return StartSend(*record);
}

void TcpClient::BeginSend(SocketSendData& sendData) {
    StartSend(sendData);
}

bool TcpClient::StartSend(SocketSendData& record) {
    if (!m_connection)
        logging::Warning("send socket closed");
    else if (m_connection->BeginSend(record))
        return true;
    // Reached without a connection as well as after a refused send, so a false result means closed
    // in both cases.
    Close();
    return false;
}

Ref<SocketMessage> TcpClient::DispatchMsg() {
    // The message leaves the queue before the callback runs, and the connection is not used
    // afterwards, so the callback may close the client or connect again.
    std::optional<net::Envelope> envelope = m_connection ? m_connection->DequeueMsg() : std::nullopt;
    if (!envelope)
        return nullptr;
    const Ref<SocketMessage> message = std::move(*envelope).Open();
    DoMsgAction(message);
    return message;
}

void TcpClient::DoMsgAction(const Ref<SocketMessage>& msg) {
    _msgAction(msg);
}
