/*
 * Multiplies sizes with overflow checks and turns text into numbers without using the locale.
 * TryParse trims the text and drops one leading plus, then passes it to the whole-number or real
 * parser, which accept it only if from_chars consumes all of it. The template's body is visible
 * only here, so a type can be parsed elsewhere only if it is instantiated at the end.
 */
#include "core/Number.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "core/Error.h"
#include "core/Text.h"

namespace number {
namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops early and empty text is an error, so both give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// Whether decimal text that `from_chars` took whole stands for a magnitude below 1. It looks only at the place of
/// the first significant digit, so that no exponent is too long for it.
bool IsBelowOne(std::string_view text) {
    // Example: in "250e-3" the first digit stands for 10^2, and 2 - 3 = -1 is negative, so the
    // value is below 1. In "0.00123e2" it stands for 10^-3, and -3 + 2 = -1.
    const size_t mark = std::min(text.find_first_of("eE"), text.size());
    const std::string_view digits = text.substr(0, mark);
    const size_t point = std::min(digits.find('.'), digits.size());
    const size_t first = digits.find_first_of("123456789");
    if (first == std::string_view::npos)
        return true;
    // The power of ten of the first significant digit, before the exponent.
    const int64_t place =
        first < point ? static_cast<int64_t>(point - first) - 1 : -static_cast<int64_t>(first - point);
    std::string_view exponent = mark < text.size() ? text.substr(mark + 1) : std::string_view("0");
    const bool negative = exponent.starts_with('-');
    if (exponent.starts_with('-') || exponent.starts_with('+'))
        exponent.remove_prefix(1);
    int64_t power = 0;
    // An exponent too long even for 64 bits outweighs the digits, so its sign alone decides.
    if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), power).ec != std::errc())
        return negative;
    // Leaves room to add or subtract the place without overflow.
    power = std::min(power, int64_t{1} << 62);
    return (negative ? place - power : place + power) < 0;
}

template <class Real>
std::optional<Real> ParseReal(std::string_view text) {
    if (text == "NaN")
        return std::numeric_limits<Real>::quiet_NaN();
    if (text == "Infinity" || text == "-Infinity")
        return std::numeric_limits<Real>::infinity() * (text[0] == '-' ? -1 : 1);
    // from_chars would also take spellings such as "inf" and "nan"; just the exact words above are
    // allowed.
    if (text.find_first_not_of("0123456789+-.eE") != text.npos)
        return std::nullopt;
    Real value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the error, because a range error also reports where the number ended, and
    // IsBelowOne needs text that was taken whole.
    if (end != text.data() + text.size())
        return std::nullopt;
    if (error == std::errc())
        return value;
    // A value too small for the type is reported like one too large, but it has a good answer: zero.
    if (error == std::errc::result_out_of_range && IsBelowOne(text))
        return text.starts_with('-') ? -Real{0} : Real{0};
    // Reached by values too large for the type and by empty text.
    return std::nullopt;
}

} // namespace

size_t CheckedCount(std::initializer_list<int64_t> dims, int64_t limit, const char* what) {
    // Starting from 0 keeps the order of sizes from mattering: with a limit of 100, 50 x 50 x 0
    // gives 0 instead of failing at 2500. A negative or oversized dimension is still refused.
    const bool isEmpty = std::ranges::find(dims, 0) != dims.end();
    int64_t count = isEmpty ? 0 : 1;
    for (const int64_t dim : dims) {
        if (dim < 0 || dim > limit || __builtin_mul_overflow(count, dim, &count) || count > limit)
            throw RangeError(fmt::format("{}: the size {} is outside 0 to {}", what, fmt::join(dims, " x "), limit));
    }
    return static_cast<size_t>(count);
}

template <class T>
std::optional<T> TryParse(std::string_view source) {
    source = text::Trim(source);
    if constexpr (std::same_as<T, bool>) {
        if (text::EqualsIgnoreCase(source, "true"))
            return true;
        return text::EqualsIgnoreCase(source, "false") ? std::optional(false) : std::nullopt;
    } else {
        // from_chars does not accept a plus. "+-5" keeps its plus and so fails, instead of being
        // read as -5.
        if (source.starts_with('+') && !source.starts_with("+-"))
            source.remove_prefix(1);
        if constexpr (std::floating_point<T>)
            return ParseReal<T>(source);
        else
            return ParseWhole<T>(source);
    }
}

template std::optional<int32_t> TryParse(std::string_view);
template std::optional<int64_t> TryParse(std::string_view);
template std::optional<uint32_t> TryParse(std::string_view);
template std::optional<uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);
template std::optional<bool> TryParse(std::string_view);

} // namespace number
