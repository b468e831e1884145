#pragma once

#include <optional>
#include <string>

#include "core/json/JsonUtility.h"

enum class HttpEventResultType { Success = 0, NetworkError = 1, HttpError = 2 };

/// How an HTTP request ended.
class HttpEventArgs final : public RefCounted {
public:
    /// The response, and every redirect on the way to it, came over verified TLS or from a loopback address.
    READONLY bool IsOriginTrusted = false;

    HttpEventArgs();
    HttpEventArgs(HttpEventResultType resultType, const std::optional<std::string>& errorMsg, ByteView data,
                  int64_t responseCode);

    PROPERTY HttpEventResultType ErrorType() const;
    PROPERTY bool Success() const;
    PROPERTY std::optional<std::string> ErrorMsg() const;
    /// The body as UTF-8.
    PROPERTY std::string Text() const;
    PROPERTY const Bytes& Data() const;
    /// 0 when no response arrived.
    PROPERTY int64_t StatusCode() const;

    /// The body mapped onto a new record of the type.
    Variant GetJson(Type type) const;
    template <class T>
    NATIVE_ONLY T GetJson() const {
        return JsonUtility::FromJson<T>(Text());
    }

private:
    HttpEventResultType m_resultType = HttpEventResultType::Success;
    Bytes m_data;
    std::optional<std::string> m_errorMsg;
    int64_t m_responseCode = 0;
};
