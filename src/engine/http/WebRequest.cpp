/*
 * Fronts a shared transfer: the set-up methods write into its request, Send copies the limits and
 * dispatches it, and the result properties read its response. Set-up is closed once the request is
 * sent, because every change goes through UnsentRequest.
 */
#include "engine/http/WebRequest.h"

#include "core/Format.h"
#include "core/Setting.h"
#include "core/Text.h"
#include "engine/http/internal/Dispatcher.h"
#include "engine/http/internal/Transfer.h"

namespace {

using Failure = http::Response::Failure;

// 256 shifted by 20 is 268,435,456 bytes. The constructor reads the setting, so a later change of
// it reaches only new requests.
const Setting<int64_t> kMaxResponseBytes("maxResponseBytes", int64_t{256} << 20);

http::Request& UnsentRequest(http::Transfer& transfer) {
    if (transfer.sent)
        throw StateError("The request has already been sent");
    return transfer.request;
}

} // namespace

WebRequest::WebRequest(const std::string& url, const std::string& method)
    : maxResponseBytes(kMaxResponseBytes.Get()), m_transfer(std::make_shared<http::Transfer>()) {
    m_transfer->request.url = url;
    m_transfer->request.method = method;
}

WebRequest::~WebRequest() {
    // Dropping the pointer would not be enough, since a running exchange holds a share of the
    // transfer too.
    Abort();
}

const std::string& WebRequest::url() const {
    return m_transfer->request.url;
}

const std::string& WebRequest::method() const {
    return m_transfer->request.method;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    auto& headers = UnsentRequest(*m_transfer).headers;
    // Header names ignore case, so setting "content-type" removes an earlier "Content-Type".
    std::erase_if(headers, [&](const auto& header) { return text::EqualsIgnoreCase(header.first, name); });
    headers.emplace_back(name, value);
}

void WebRequest::SetBody(ByteView body, const std::string& contentType) {
    UnsentRequest(*m_transfer).body.emplace(body.begin(), body.end());
    SetRequestHeader("Content-Type", contentType);
}

void WebRequest::SaveTo(const std::string& path, std::optional<http::ExpectedContent> expected) {
    http::Request& request = UnsentRequest(*m_transfer);
    request.savePath = path;
    request.expected = std::move(expected);
}

void WebRequest::Send() {
    http::Request& request = UnsentRequest(*m_transfer);
    // The limits are plain fields until here; changing them after Send does not reach the
    // transfer.
    request.timeout = timeout;
    request.stallTimeout = stallTimeout;
    request.maxResponseBytes = maxResponseBytes;
    http::Dispatch(m_transfer);
    // Set last, so if Dispatch throws, the request still counts as unsent.
    m_transfer->sent = true;
}

void WebRequest::Wait() {
    if (!m_transfer->sent)
        throw StateError("The request has not been sent");
    m_transfer->Wait();
}

void WebRequest::Abort() {
    m_transfer->Abort();
}

bool WebRequest::isDone() {
    return m_transfer->isDone();
}

float WebRequest::progress() {
    if (isDone())
        return 1.0f;
    // Read once, so the test and the division use the same total. 50 of 200 bytes give 0.25; an
    // unknown length, which libcurl reports as -1, gives 0.
    const int64_t total = m_transfer->totalBytes;
    return total > 0 ? std::min(static_cast<float>(downloadedBytes()) / static_cast<float>(total), 1.0f) : 0.0f;
}

int64_t WebRequest::downloadedBytes() const {
    return m_transfer->receivedBytes;
}

int64_t WebRequest::responseCode() const {
    return m_transfer->response().status;
}

bool WebRequest::isHttpError() const {
    return http::IsErrorStatus(responseCode());
}

bool WebRequest::isNetworkError() const {
    return m_transfer->response().failure == Failure::Network;
}

bool WebRequest::isSaveError() const {
    return m_transfer->response().failure == Failure::Save;
}

std::optional<std::string> WebRequest::error() const {
    const http::Response& response = m_transfer->response();
    // The status goes first: a 404 whose body also broke off reads "HTTP status 404", though
    // isNetworkError is true as well.
    if (http::IsErrorStatus(response.status))
        return text::Format("HTTP status {0}", response.status);
    if (response.failure != Failure::None)
        return response.failureText;
    return std::nullopt;
}

bool WebRequest::isOriginTrusted() const {
    return m_transfer->response().originTrusted;
}

const Bytes& WebRequest::data() const {
    return m_transfer->response().body;
}

std::string WebRequest::text() const {
    return std::string(text::StripBom(AsText(data())));
}
