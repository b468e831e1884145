/*
 * Holds the outcome of one HTTP request with its own copy of the body, which is decoded again each
 * time text or JSON is asked for.
 */
#include "host/net/HttpEventArgs.h"

#include "core/Text.h"

HttpEventArgs::HttpEventArgs() {}

HttpEventArgs::HttpEventArgs(HttpEventResultType resultType, const std::optional<std::string>& errorMsg, ByteView data,
                             int64_t responseCode)
    : m_resultType(resultType), m_data(data.begin(), data.end()), m_errorMsg(errorMsg), m_responseCode(responseCode) {}

HttpEventResultType HttpEventArgs::ErrorType() const {
    return m_resultType;
}

bool HttpEventArgs::Success() const {
    return m_resultType == HttpEventResultType::Success;
}

std::optional<std::string> HttpEventArgs::ErrorMsg() const {
    return m_errorMsg;
}

// A body that is not valid UTF-8 goes through code points and back, so the text can differ from
// the bytes that `Data` returns.
std::string HttpEventArgs::Text() const {
    const std::string_view body = AsText(m_data);
    return text::IsValidUtf8(body) ? std::string(body) : text::FromCodePoints(text::ToCodePoints(body));
}

const Bytes& HttpEventArgs::Data() const {
    return m_data;
}

int64_t HttpEventArgs::StatusCode() const {
    return m_responseCode;
}

Variant HttpEventArgs::GetJson(Type type) const {
    return JsonUtility::FromJson(Text(), type);
}
