#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// Arithmetic that is defined for every input, and number text that does not depend on the locale.
namespace number {

/// Truncates toward zero. Values beyond the type's range give its nearest end; NaN gives 0.
template <std::integral Int>
constexpr Int SaturateCast(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value)
        return 0;
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return static_cast<Int>(value);
}

/// The nearest whole number; halves go to the even one.
template <std::floating_point Real>
Real RoundHalfEven(Real value) {
    return std::nearbyint(value);
}

template <std::integral Int>
constexpr Int WrappingAdd(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

template <std::integral Int>
constexpr Int WrappingSubtract(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

template <std::integral Int>
constexpr Int WrappingMultiply(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

template <std::integral Int>
constexpr Int WrappingNegate(Int a) {
    return WrappingSubtract<Int>(0, a);
}

/// Truncates toward zero. Dividing by 0 gives 0, and the lowest value divided by -1 wraps.
template <std::signed_integral Int>
constexpr Int Divide(Int a, std::type_identity_t<Int> b) {
    if (b == 0)
        return 0;
    return b == -1 ? WrappingNegate(a) : static_cast<Int>(a / b);
}

/// Has the sign of `a`; 0 when `b` is 0.
template <std::signed_integral Int>
constexpr Int Remainder(Int a, std::type_identity_t<Int> b) {
    return b == 0 || b == -1 ? 0 : static_cast<Int>(a % b);
}

/// The product of sizes that came from outside. Throws `RangeError`, naming `what`, when one of them is negative
/// or when one of them or the product exceeds `limit`.
size_t CheckedCount(std::initializer_list<int64_t> dims, int64_t limit, const char* what);

/// For `int32_t`, `int64_t`, `uint32_t`, `uint64_t`, `float`, `double` and `bool`. Surrounding white space and a
/// leading sign are accepted. Reals take an exponent, "NaN" and "Infinity"; booleans are "true" or "false" in any
/// case. Anything else, and a value too large for the type, gives nothing.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// General format with at most 7 significant digits: "2.5", "0.0001", "1E-05", "1.234568E+07", "NaN", "-Infinity".
std::string ToText(float value);
/// General format with at most 15 significant digits.
std::string ToText(double value);
template <std::integral Int>
    requires(!std::same_as<Int, bool>)
std::string ToText(Int value) {
    return std::to_string(value);
}

/// General format with the fewest digits that parse back to the same value.
std::string ToShortestText(float value);
std::string ToShortestText(double value);

/// Formats by a standard specifier (D, X, F, N, E, G, P or R, with a precision of up to two digits) or by a custom
/// picture ("0.##", "00", "#,0", "0.0%", "0.0E+0", "+0;-0;zero"). An empty specifier gives `ToText`. Halves round
/// away from zero. Throws `FormatError` for an unknown letter, and for D or X with a real.
std::string Format(int64_t value, std::string_view specifier);
/// As for 64 bits, except that X shows a negative value in 8 digits.
std::string Format(int32_t value, std::string_view specifier);
std::string Format(float value, std::string_view specifier);
std::string Format(double value, std::string_view specifier);

} // namespace number
