// Lua writes its numbers with the C library's formatting, which spells a NaN by its sign bit, "-nan" or "nan". The
// processors set that bit differently (on x86-64 0/0 is negative, on 64-bit ARM positive), so one script would print
// one text on a desktop and another on a phone. The Lua library's calls are routed here at link time (the --wrap of
// src/lua/CMakeLists.txt), and a NaN is written without its sign. Every other call is passed on unchanged.

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstring>

extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier, cert-dcl37-c, cert-dcl51-cpp, readability-identifier-naming)
int __real___snprintf_chk(char* s, size_t maxlen, int flag, size_t slen, const char* format, ...);
int __vsnprintf_chk(char* s, size_t maxlen, int flag, size_t slen, const char* format, va_list args);
int __wrap___snprintf_chk(char* s, size_t maxlen, int flag, size_t slen, const char* format, ...);
// NOLINTEND(bugprone-reserved-identifier, cert-dcl37-c, cert-dcl51-cpp, readability-identifier-naming)
}

namespace {

/// Whether `format` converts exactly one argument, a double: Lua's "%.14g", and each number of `string.format`.
bool TakesOneDouble(const char* format) {
    int conversions = 0;
    bool isDouble = false;
    for (const char* at = std::strchr(format, '%'); at; at = std::strchr(at, '%')) {
        ++at;
        if (*at == '%') {
            ++at;
            continue;
        }
        at += std::strspn(at, "-+ #0123456789.");
        if (*at == '*' || *at == 'L' || *at == 'l' || *at == 'h' || *at == 'j' || *at == 'z' || *at == 't')
            return false;
        isDouble = *at != '\0' && std::strchr("aAeEfFgG", *at);
        ++conversions;
    }
    return conversions == 1 && isDouble;
}

} // namespace

int __wrap___snprintf_chk(char* s, size_t maxlen, int flag, size_t slen, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = 0;
    if (TakesOneDouble(format)) {
        const double value = va_arg(args, double);
        result = __real___snprintf_chk(s, maxlen, flag, slen, format, std::isnan(value) ? std::fabs(value) : value);
    } else {
        result = __vsnprintf_chk(s, maxlen, flag, slen, format, args);
    }
    va_end(args);
    return result;
}
