/*
 * Matches texts against a replaceable PCRE2 pattern, which is compiled at the first match after a
 * change and then kept. One mutex covers the source and the compiled code, so a replacement waits
 * for a running match.
 */
#include "host/net/internal/SharedPattern.h"

#include <array>

#include "core/Error.h"

namespace net {
namespace {

PCRE2_SPTR Units(std::string_view text) {
    // An empty view may hold a null pointer, which PCRE2 can reject even with a length of 0.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

[[noreturn]] void Fail(int code) {
    std::array<PCRE2_UCHAR, 256> message = {};
    pcre2_get_error_message(code, message.data(), message.size());
    throw FormatError(std::string("The address pattern cannot be used: ") + reinterpret_cast<char*>(message.data()));
}

} // namespace

std::string SharedPattern::source() const {
    const std::lock_guard lock(m_mutex);
    return m_source;
}

void SharedPattern::SetSource(const std::string& source) {
    const std::lock_guard lock(m_mutex);
    m_source = source;
    // The next match compiles the new source, so a malformed pattern is reported there and not
    // here.
    m_code.reset();
}

bool SharedPattern::Matches(std::string_view subject) {
    const std::lock_guard lock(m_mutex);
    if (!m_code)
        Compile();
    pcre2_match_data* match = pcre2_match_data_create(1, nullptr);
    const int result = pcre2_match(m_code.get(), Units(subject), subject.size(), 0, 0, match, nullptr);
    pcre2_match_data_free(match);
    if (result < 0 && result != PCRE2_ERROR_NOMATCH)
        Fail(result);
    // PCRE2 returns 0 for a match with more groups than the single pair has room for, so 0 counts
    // as a match.
    return result >= 0;
}

void SharedPattern::Compile() {
    int error = 0;
    PCRE2_SIZE position = 0;
    m_code.reset(pcre2_compile(Units(m_source), m_source.size(), 0, &error, &position, nullptr));
    if (!m_code)
        Fail(error);
}

} // namespace net
