#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Coroutine.h"

namespace http {

class Transfer;

/// What a download must turn out to be.
struct ExpectedContent {
    int64_t size = 0;
    /// 32 hexadecimal digits, in either case.
    std::string md5;
};

} // namespace http

/// One HTTP or HTTPS request, or the read of a file named by an absolute path or a "file://" address. It runs on
/// worker threads, so it advances while the main thread blocks. Letting go of a request aborts it.
///
/// TLS peers are verified, redirects lead only to http and https, and the body is delivered as it was sent.
class WebRequest final : public AsyncOperation {
public:
    /// Seconds that the whole request may take; 0 or less for no limit.
    int timeout = 0;
    /// Seconds that the request may go without receiving anything; 0 or less for no limit.
    int stallTimeout = 0;
    /// A longer body is a network error. It starts as the setting of this name.
    int64_t maxResponseBytes = 0;

    explicit WebRequest(const std::string& url, const std::string& method = "GET");
    NATIVE_ONLY ~WebRequest() override;

    PROPERTY const std::string& url() const;
    PROPERTY const std::string& method() const;

    /// Replaces an earlier header of that name. A line break in either text makes the request fail unsent.
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetBody(ByteView body, const std::string& contentType);
    /// Streams the body into a file instead of memory. The file is replaced in one step, and only by a complete
    /// body. With `expected`, whose size takes the place of `maxResponseBytes`, any other body is a network error.
    NATIVE_ONLY void SaveTo(const std::string& path, std::optional<http::ExpectedContent> expected = std::nullopt);

    /// Throws `StateError` when the request was sent before; so do the operations that set it up.
    void Send();
    /// Blocks until the request is done. Throws `StateError` when it was not sent.
    void Wait();
    /// Ends an unfinished request as a network error. Once this returns, the request changes no file.
    void Abort();

    PROPERTY bool isDone() override;
    /// 0 to 1; 0 until the end when the length is not known.
    PROPERTY float progress() override;
    /// Bytes of the body received so far.
    PROPERTY int64_t downloadedBytes() const;

    // The results: false, 0 or empty until the request is done.

    /// The status of the last response; 0 when none arrived. A file gives 200, or 404 when it is missing.
    PROPERTY int64_t responseCode() const;
    /// The status is 400 or above.
    PROPERTY bool isHttpError() const;
    /// The body did not arrive whole, or is not the expected one.
    PROPERTY bool isNetworkError() const;
    /// The file of `SaveTo` could not be written.
    PROPERTY bool isSaveError() const;
    /// Present when any of the three errors is.
    PROPERTY std::optional<std::string> error() const;
    /// The response, and every redirect on the way to it, came over verified TLS or from a loopback address.
    PROPERTY bool isOriginTrusted() const;
    /// Empty for a body that went to a file.
    PROPERTY const Bytes& data() const;
    /// The body without a leading byte-order mark.
    PROPERTY std::string text() const;

private:
    std::shared_ptr<http::Transfer> m_transfer;
};
