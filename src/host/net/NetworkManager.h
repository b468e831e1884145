#pragma once

#include "engine/scene/Behaviour.h"
#include "host/net/HttpEventArgs.h"
#include "host/net/TcpClient.h"

class WebRequest;

/// The network hub: it pumps the TCP clients once a frame, lends them their records, and runs HTTP requests.
class NetworkManager : public Behaviour {
public:
    using TextMap = Map<std::string, std::string>;
    using HttpCallback = Delegate<void(Ref<HttpEventArgs>)>;

    /// Seconds.
    static constexpr int DefaultTimeout = 20;
    static constexpr std::string_view DefaultHttpContentType = "application/json";

    /// The one live hub, or nothing.
    PROPERTY static Ref<NetworkManager> Ins();

    /// The record that was pushed last, or a new one.
    Ref<SocketMessage> GetMessageBuffer();
    void PushMessageBuffer(SocketMessage& msg);
    Ref<SocketSendData> GetSendData(ByteView bytes);
    void PushSendData(SocketSendData& sendData);
    NATIVE_ONLY const std::shared_ptr<net::RecordPools>& pools();

    /// A client that is added twice is pumped twice.
    void AddTcpClient(TcpClient& client);
    bool RemoveTcpClient(const Ref<TcpClient>& client);

    /// One attempt. `method` is GET, POST, PUT, HEAD, CREATE or DELETE; only POST and PUT send the body. The
    /// callback runs once, at the end of a frame. `timeout` is in seconds.
    void RequestHttp(const std::string& url, const std::string& method = "POST", const std::string& body = "",
                     const std::string& bodyContentType = "", const TextMap& headers = nullptr,
                     const HttpCallback& callback = nullptr, int timeout = 20);
    /// After a failure, up to `maxRetryCount` - `curRetryCount` more attempts. Only the last one is reported.
    void RequestHttpWithRetry(const std::string& url, const std::string& method = "POST", const std::string& body = "",
                              const std::string& bodyContentType = "", const TextMap& headers = nullptr,
                              const HttpCallback& callback = nullptr, int timeout = 20, int maxRetryCount = 3,
                              int curRetryCount = 0);
    /// Attempts, without a pause, until one succeeds.
    void RequestHttpMustSuccess(const std::string& url, const std::string& method = "POST",
                                const std::string& body = "", const std::string& bodyContentType = "",
                                const TextMap& headers = nullptr, const HttpCallback& callback = nullptr,
                                int timeout = 20);

    /// The URL with the pairs as its query. Nothing is escaped.
    static std::string GetUrl(const std::string& url, const TextMap& parameters);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DispatchTcpMsg();
    /// Nothing for an unknown method.
    Ref<WebRequest> GenWebRequest(const std::string& url, const std::string& method, const std::string& body,
                                  const std::string& bodyContentType);
    Routine RunRequest(std::string url, std::string method, std::string body, std::string bodyContentType,
                       TextMap headers, HttpCallback callback, int timeout);

    static inline Weak<NetworkManager> s_instance;

    std::shared_ptr<net::RecordPools> m_pools;
    List<Ref<TcpClient>> _tcpClients;
};
