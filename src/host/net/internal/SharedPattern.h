#pragma once

#include <memory>
#include <mutex>
#include <string>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace net {

/// A regular expression that a script may replace while worker threads use it.
class SharedPattern {
public:
    explicit SharedPattern(std::string source) : m_source(std::move(source)) {}

    std::string source() const;
    void SetSource(const std::string& source);
    /// Throws `FormatError` when the pattern is malformed or too costly for this text.
    bool Matches(std::string_view subject);

private:
    void Compile();

    mutable std::mutex m_mutex;
    std::string m_source;
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> m_code{nullptr, &pcre2_code_free};
};

} // namespace net
