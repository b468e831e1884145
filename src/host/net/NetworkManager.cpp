/*
 * Drives the TCP clients from the frame update and runs each HTTP request as a coroutine of this
 * behaviour. The three request methods all end in `RunRequest`; the two that repeat wrap the
 * caller's callback in one that looks at the result and starts the next attempt. The record pools
 * are made on first use and serve both the dispatch loop and outside callers. `Awake` publishes
 * the hub and `OnDestroy` withdraws it.
 */
#include "host/net/NetworkManager.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/http/WebRequest.h"
#include "host/net/internal/RecordPools.h"

namespace {

bool SendsBody(std::string_view method) {
    return method == "POST" || method == "PUT";
}

// Case matters: "get" is unknown.
bool IsKnownMethod(std::string_view method) {
    return SendsBody(method) || method == "GET" || method == "HEAD" || method == "CREATE" || method == "DELETE";
}

// Meant for a finished request. An HTTP error is tested first, so it wins when both kinds are
// reported.
Ref<HttpEventArgs> ResultOf(const WebRequest& request) {
    const auto type = request.isHttpError()      ? HttpEventResultType::HttpError
                      : request.isNetworkError() ? HttpEventResultType::NetworkError
                                                 : HttpEventResultType::Success;
    const auto result = New<HttpEventArgs>(type, request.error(), request.data(), request.responseCode());
    result->IsOriginTrusted = request.isOriginTrusted();
    return result;
}

// Gives a bad method the same path to the callback as a failed request, with a status of 0.
Ref<HttpEventArgs> UnknownMethodResult(const std::string& method) {
    return New<HttpEventArgs>(HttpEventResultType::NetworkError, "Unknown HTTP method: " + method, ByteView(), 0);
}

} // namespace

Ref<NetworkManager> NetworkManager::Ins() {
    return s_instance.Lock();
}

void NetworkManager::Awake() {
    s_instance = this;
}

void NetworkManager::Update() {
    DispatchTcpMsg();
}

void NetworkManager::OnDestroy() {
    // If another hub has woken since, it has taken the place and must keep it.
    if (s_instance.Lock() == this)
        s_instance = nullptr;
    // This drops only the hub's share; whoever else holds the pools keeps them alive.
    m_pools.reset();
    _tcpClients.Clear();
}

void NetworkManager::DispatchTcpMsg() {
    // A callback may destroy the hub or change the list, so both conditions are tested again
    // before each client.
    for (int index = 0; IsAlive() && index < _tcpClients.Count(); ++index) {
        // One client's faulty callback must not starve the clients after it.
        logging::Guarded([&] {
            // The reference keeps the client alive even if its callback removes it from the list.
            const Ref<TcpClient> client = _tcpClients[index];
            if (const Ref<SocketMessage> message = client->DispatchMsg())
                PushMessageBuffer(*message);
        });
    }
}

const std::shared_ptr<net::RecordPools>& NetworkManager::pools() {
    if (!m_pools)
        m_pools = std::make_shared<net::RecordPools>();
    return m_pools;
}

Ref<SocketMessage> NetworkManager::GetMessageBuffer() {
    return pools()->TakeEnvelope().Open();
}

void NetworkManager::PushMessageBuffer(SocketMessage& msg) {
    pools()->Push(net::Envelope::Seal(msg));
}

Ref<SocketSendData> NetworkManager::GetSendData(ByteView bytes) {
    return pools()->TakeSendData(bytes);
}

void NetworkManager::PushSendData(SocketSendData& sendData) {
    pools()->Push(sendData);
}

void NetworkManager::AddTcpClient(TcpClient& client) {
    _tcpClients.Add(&client);
}

bool NetworkManager::RemoveTcpClient(const Ref<TcpClient>& client) {
    return _tcpClients.Remove(client);
}

void NetworkManager::RequestHttp(const std::string& url, const std::string& method, const std::string& body,
                                 const std::string& bodyContentType, const TextMap& headers,
                                 const HttpCallback& callback, int timeout) {
    StartCoroutine(RunRequest(url, method, body, bodyContentType, headers, callback, timeout));
}

void NetworkManager::RequestHttpWithRetry(const std::string& url, const std::string& method, const std::string& body,
                                          const std::string& bodyContentType, const TextMap& headers,
                                          const HttpCallback& callback, int timeout, int maxRetryCount,
                                          int curRetryCount) {
    // Copies of the arguments are captured because the attempt ends long after this call has
    // returned. The hub is held weakly, so a pending attempt does not keep it alive.
    const auto onAttempt = [=, hub = Weak(this)](const Ref<HttpEventArgs>& result) {
        // With the defaults, the counts 0, 1 and 2 lead to another attempt and 3 reports the
        // result, which makes four attempts at most.
        if (!result->Success() && curRetryCount < maxRetryCount)
            hub->RequestHttpWithRetry(url, method, body, bodyContentType, headers, callback, timeout, maxRetryCount,
                                      curRetryCount + 1);
        else
            callback(result);
    };
    RequestHttp(url, method, body, bodyContentType, headers, onAttempt, timeout);
}

void NetworkManager::RequestHttpMustSuccess(const std::string& url, const std::string& method, const std::string& body,
                                            const std::string& bodyContentType, const TextMap& headers,
                                            const HttpCallback& callback, int timeout) {
    const auto onAttempt = [=, hub = Weak(this)](const Ref<HttpEventArgs>& result) {
        if (result->Success())
            callback(result);
        else if (IsKnownMethod(method))
            hub->RequestHttpMustSuccess(url, method, body, bodyContentType, headers, callback, timeout);
    };
    RequestHttp(url, method, body, bodyContentType, headers, onAttempt, timeout);
}

Ref<WebRequest> NetworkManager::GenWebRequest(const std::string& url, const std::string& method,
                                              const std::string& body, const std::string& bodyContentType) {
    if (!IsKnownMethod(method))
        return nullptr;
    const auto request = New<WebRequest>(url, method);
    // For the other methods the body and its content type are ignored.
    if (SendsBody(method))
        request->SetBody(AsBytes(body),
                         bodyContentType.empty() ? std::string(DefaultHttpContentType) : bodyContentType);
    return request;
}

// The parameters are taken by value, since references would dangle once the coroutine is suspended
// and its caller has returned.
Routine NetworkManager::RunRequest(std::string url, std::string method, std::string body, std::string bodyContentType,
                                   TextMap headers, HttpCallback callback, int timeout) {
    const Ref<WebRequest> request = GenWebRequest(url, method, body, bodyContentType);
    if (request) {
        request->timeout = timeout;
        // A null map means no headers. They have to be set before `Send`.
        for (const auto& [name, value] : headers ? headers : TextMap())
            request->SetRequestHeader(name, value);
        request->Send();
    }
    const auto endOfFrame = New<WaitForEndOfFrame>();
    // Waiting at least once keeps the callback from running inside `RequestHttp`, even for an
    // unknown method, where there is no request to wait for.
    do {
        co_yield endOfFrame;
    } while (request && !request->isDone());

    const Ref<HttpEventArgs> result = request ? ResultOf(*request) : UnknownMethodResult(method);
    // Each failed attempt is logged, including those that are going to be repeated.
    if (!result->Success())
        logging::Warning(
            text::Format("Request:[{0}]\nfailed.status:{1},error:{2}", url, result->StatusCode(), result->ErrorMsg()));
    callback(result);
}

std::string NetworkManager::GetUrl(const std::string& url, const TextMap& parameters) {
    if (!parameters)
        return url;
    // A trailing '?' is dropped because the loop adds its own: "page?" with a=1 and b=2 becomes
    // "page?a=1&b=2".
    std::string result = url.ends_with('?') ? url.substr(0, url.size() - 1) : url;
    char separator = '?';
    for (const auto& [key, value] : parameters)
        result += std::exchange(separator, '&') + text::Format("{0}={1}", key, value);
    return result;
}
