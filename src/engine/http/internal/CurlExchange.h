/*
 * Ties one Transfer to a libcurl easy handle and owns what goes with that handle, the header list
 * and the error text buffer, while static functions with libcurl's callback signatures get the
 * object back through an untyped pointer.
 */
#pragma once

#include <array>
#include <memory>

#include <curl/curl.h>

#include "engine/http/internal/Transfer.h"

namespace http {

/// One transfer's libcurl handle.
class CurlExchange {
public:
    /// Throws when the request cannot be expressed.
    explicit CurlExchange(std::shared_ptr<Transfer> transfer);
    CurlExchange(const CurlExchange&) = delete;
    CurlExchange& operator=(const CurlExchange&) = delete;

    CURL* handle() const { return m_handle.get(); }
    const std::shared_ptr<Transfer>& transfer() const { return m_transfer; }

    /// Tells the transfer how the exchange ended.
    void Report(CURLcode result);

private:
    template <class T>
    void Set(CURLoption option, T value);
    void SetSecurity();
    void SetMethod();
    void SetHeaders();
    void ReportSource();

    static int OnConnected(void* self, char* peerAddress, char* ownAddress, int peerPort, int ownPort);
    static size_t OnBody(char* bytes, size_t itemSize, size_t count, void* self);

    std::shared_ptr<Transfer> m_transfer;
    std::array<char, CURL_ERROR_SIZE> m_errorText = {};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_headers{nullptr, &curl_slist_free_all};
    // Declared after the transfer, the error buffer and the header list, so it is destroyed before
    // them and libcurl cleans up while they still exist.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_handle{curl_easy_init(), &curl_easy_cleanup};
    bool m_everyHopTrusted = true;
};

} // namespace http
