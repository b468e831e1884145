/*
 * Turns a transfer's request into the options of a libcurl handle and feeds what arrives back into
 * the transfer. The constructor sets everything and throws ArgumentError for an option that
 * libcurl refuses or for malformed header or method text. During the exchange libcurl calls
 * OnConnected before each request of a redirect chain and OnBody for each piece of the body;
 * Report then takes the final result code.
 */
#include "engine/http/internal/CurlExchange.h"

#include <arpa/inet.h>

#include "core/Format.h"
#include "core/Setting.h"
#include "core/Text.h"
#include "engine/scene/Application.h"

namespace http {
namespace {

const Setting<std::string> kCertificateFile("certificateFile", "");

constexpr long kMaxRedirects = 32;
constexpr long kReceiveBufferBytes = 256 * 1024;
// Kept as they are when the address is encoded. The percent sign is among them so that existing
// escapes are not encoded twice: "a b%20c" becomes "a%20b%20c".
constexpr std::string_view kUrlPunctuation = "%:/?#[]@!$&'()*+,;=";

/// Whether `word` can be a method or a header name.
bool IsToken(std::string_view word) {
    // Encoding changes any character that a token may not hold, so an unchanged word is valid: "X
    // Id" turns into "X%20Id" and fails.
    return !word.empty() && text::PercentEncode(word, "!#$%&'*+^`|") == word;
}

std::string HeaderLine(const std::string& name, const std::string& value) {
    // A line break would start another header, and a null character would cut the line short when
    // it is passed on as a C string. The explicit length 3 makes the view include that null.
    if (!IsToken(name) || value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos)
        throw ArgumentError(text::Format("The header {0} holds a forbidden character", text::PercentEncode(name)));
    // To libcurl "Name:" removes a header, and "Name;" sends it empty.
    return text::Trim(value).empty() ? name + ";" : name + ": " + value;
}

bool IsLoopbackAddress(const std::string& address) {
    in_addr parsed;
    // Only a full dotted address parses, so a host name that merely begins with "127." does not
    // pass.
    const bool isIPv4 = inet_pton(AF_INET, address.c_str(), &parsed) == 1;
    return isIPv4 ? address.starts_with("127.") : address == "::1" || address == "[::1]";
}

/// Empty when the address has no such part.
std::string UrlPart(const char* url, CURLUPart part) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url, 0) != CURLUE_OK)
        return "";
    curl_url_get(parsed.get(), part, &text, 0);
    // libcurl allocates the text; the returned string copies it before this frees it.
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, &curl_free);
    return text ? text : "";
}

/// The address itself must name loopback: whoever answers a name's lookup can make that name lead there.
bool IsTrustedHop(const char* url, const std::string& peerAddress) {
    // The scheme is enough here because SetSecurity keeps certificate and host checks on, and a
    // failed handshake does not get this far.
    if (UrlPart(url, CURLUPART_SCHEME) == "https")
        return true;
    const std::string host = UrlPart(url, CURLUPART_HOST);
    return IsLoopbackAddress(peerAddress) && (IsLoopbackAddress(host) || text::EqualsIgnoreCase(host, "localhost"));
}

} // namespace

// The option call is variadic and converts nothing, so the argument must already have the type
// that libcurl expects, hence the 1L and the casts to long.
template <class T>
void CurlExchange::Set(CURLoption option, T value) {
    if (const CURLcode result = curl_easy_setopt(handle(), option, value); result != CURLE_OK)
        throw ArgumentError(curl_easy_strerror(result));
}

CurlExchange::CurlExchange(std::shared_ptr<Transfer> transfer) : m_transfer(std::move(transfer)) {
    const Request& request = m_transfer->request;
    // libcurl copies string options, so the temporary may go after the call. The body, the error
    // buffer and the header list are not copied and must outlive the exchange.
    Set(CURLOPT_URL, text::PercentEncode(text::Trim(request.url), kUrlPunctuation).c_str());
    // Signal-based timeouts do not suit worker threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_ERRORBUFFER, m_errorText.data());
    // Converted to milliseconds, the largest value, 2,147,483 seconds, still fits 32 bits.
    // Negative values become 0, which means no limit.
    Set(CURLOPT_TIMEOUT, std::clamp<long>(request.timeout, 0, INT32_MAX / 1000));
    // Together with the next option this ends a transfer that stays below one byte a second for
    // the stall time; a time of 0 turns the check off.
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, std::max<long>(request.stallTimeout, 0));
    Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    Set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    // libcurl keeps this pointer, so the exchange must stay at its address while the handle is in
    // use.
    Set(CURLOPT_WRITEDATA, this);
    SetSecurity();
    SetMethod();
    SetHeaders();
}

void CurlExchange::SetSecurity() {
    // The first list covers the starting address, the second the targets of redirects.
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string name = kCertificateFile.Get(); !name.empty())
        Set(CURLOPT_CAINFO, file::Join(Application::streamingAssetsPath(), name).c_str());
    // Behind a proxy on loopback, any server would pass for a local one.
    Set(CURLOPT_PROXY, "");
    Set(CURLOPT_PREREQFUNCTION, &OnConnected);
    Set(CURLOPT_PREREQDATA, this);
}

void CurlExchange::SetMethod() {
    const Request& request = m_transfer->request;
    if (!IsToken(request.method))
        throw ArgumentError("The method holds a forbidden character");
    // Setting the post fields makes libcurl send a POST. For another method with a body, such as
    // PUT, the custom request below then replaces only the word.
    if (request.body || request.method == "POST") {
        const std::string_view body = request.body ? AsText(*request.body) : "";
        // The explicit size lets a body contain null bytes.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // Given a null pointer, libcurl would read the body from standard input.
        Set(CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    }
    // As a mere custom word, HEAD would leave libcurl waiting for a body that does not come.
    if (request.method == "HEAD")
        Set(CURLOPT_NOBODY, 1L);
    else if (request.method != "POST")
        Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

void CurlExchange::SetHeaders() {
    const auto add = [this](const std::string& line) {
        m_headers.reset(curl_slist_append(m_headers.release(), line.c_str()));
    };
    for (const auto& [name, value] : m_transfer->request.headers)
        add(HeaderLine(name, value));
    // A large upload would otherwise wait for a go-ahead that many servers never give.
    add("Expect:");
    Set(CURLOPT_HTTPHEADER, m_headers.get());
}

void CurlExchange::Report(CURLcode result) {
    // Needed even after OnBody has done it, since a response without a body never calls OnBody. An
    // HTTP error status still arrives with CURLE_OK and is told by the status alone.
    ReportSource();
    if (result != CURLE_OK)
        m_transfer->Fail(Response::Failure::Network, m_errorText[0] ? m_errorText.data() : curl_easy_strerror(result));
}

void CurlExchange::ReportSource() {
    long status = 0;
    curl_off_t length = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // Without a status nothing has answered, so the flag alone does not count.
    m_transfer->SetSource(status, status != 0 && m_everyHopTrusted);
    m_transfer->totalBytes = length;
}

/// Runs before the request and before each redirected one, after any TLS handshake has passed.
int CurlExchange::OnConnected(void* self, char* peerAddress, char*, int, int) {
    CurlExchange& exchange = *static_cast<CurlExchange*>(self);
    const char* url = nullptr;
    curl_easy_getinfo(exchange.handle(), CURLINFO_EFFECTIVE_URL, &url);
    // The flag is only ever cleared here, so one failing hop marks the whole chain. The request
    // goes on regardless.
    if (!IsTrustedHop(url, peerAddress))
        exchange.m_everyHopTrusted = false;
    return CURL_PREREQFUNC_OK;
}

size_t CurlExchange::OnBody(char* bytes, size_t, size_t count, void* self) {
    CurlExchange& exchange = *static_cast<CurlExchange*>(self);
    // Status and length are in place before the transfer gets the bytes.
    exchange.ReportSource();
    // libcurl passes an element size of 1, so count is the number of bytes. The error value ends
    // the transfer when Receive refuses them.
    return exchange.m_transfer->Receive(AsBytes({bytes, count})) ? count : CURL_WRITEFUNC_ERROR;
}

} // namespace http
