// The formatting half of Number.h.

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/Error.h"
#include "core/Number.h"

namespace number {
namespace {

/// The significant digits that a type shows unless asked for more.
template <class T>
constexpr int DefaultDigits = std::same_as<T, float>    ? 7
                              : std::same_as<T, double> ? 15
                                                        : 19;

/// The value 0.digits x 10^point. There are no trailing zeros, so zero has no digits.
struct Decimal {
    // Example: -1250 is negative with digits "125" and point 4, and 0.05 is "5" with point -1.
    bool negative = false;
    std::string digits;
    int point = 0;

    int count() const { return static_cast<int>(digits.size()); }
    bool isZero() const { return digits.empty(); }
    // Places outside the stored digits read as '0', so callers can ask for leading or trailing
    // places without checking bounds.
    char At(int index) const { return index >= 0 && index < count() ? digits[index] : '0'; }
    std::string Sign() const { return negative ? "-" : ""; }

    std::string Slice(int from, int length) const {
        std::string slice;
        for (int i = 0; i < length; ++i)
            slice += At(from + i);
        return slice;
    }

    // Zero keeps point 0, whatever the scaling.
    void Shift(int places) { point += isZero() ? 0 : places; }

    void DropTrailingZeros() {
        // With nothing but zeros, npos + 1 wraps to 0 and the whole string goes.
        digits.erase(digits.find_last_not_of('0') + 1);
        // Clears the sign and the point too, so -0.001 rounded to two decimals shows no minus.
        if (isZero())
            *this = {};
    }

    /// Halves go away from zero.
    void RoundTo(int significant) {
        // The count may be 0 or negative when the value lies below the last place shown. Keeping 0
        // digits of 0.6 still rounds up to 1, while 0.06 asks for -1 digits, reads '0' there and
        // becomes zero.
        if (significant >= count())
            return;
        const bool up = At(significant) >= '5';
        digits.resize(std::max(significant, 0));
        if (up) {
            // Nines that take the carry become trailing zeros and are dropped. If none are left,
            // the value gains a place: 9.996 to 3 digits goes from "999" to "1" with point 2,
            // which is 10.
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "0";
                ++point;
            }
            ++digits.back();
        }
        DropTrailingZeros();
    }
};

// Passed as the digit count, this makes ToDecimal ask for as few digits as still parse back to the
// same value.
constexpr int Shortest = 0;

template <std::floating_point Real>
Decimal ToDecimal(Real value, int significant) {
    // The longest request is E99: 100 digits, a point and an exponent of up to five characters.
    char buffer[128];
    const auto style = std::chars_format::scientific;
    char* const end = significant == Shortest
                          ? std::to_chars(buffer, std::end(buffer), std::fabs(value), style).ptr
                          : std::to_chars(buffer, std::end(buffer), std::fabs(value), style, significant - 1).ptr;
    char* const mark = std::find(buffer, end, 'e');
    // The point is squeezed out in place, in front of the mark only, so the exponent behind it can
    // still be read.
    Decimal decimal{value < 0, {buffer, std::remove(buffer, mark, '.')}, 0};
    // from_chars reads a minus but not a plus, so a plus is skipped.
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, decimal.point);
    // to_chars puts one digit before the point and Decimal puts none: 250 is written 2.5e+02 and
    // becomes "25" with point 3.
    ++decimal.point;
    decimal.DropTrailingZeros();
    return decimal;
}

Decimal ToDecimal(int64_t value) {
    // The sign is cut from the text because the lowest value has no positive counterpart to negate
    // to.
    Decimal decimal{value < 0, std::to_string(value).substr(value < 0 ? 1 : 0), 0};
    decimal.point = decimal.count();
    decimal.DropTrailingZeros();
    return decimal;
}

const char* NonFiniteText(double value) {
    return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
}

bool EndsGroup(int digitsToTheRight) {
    return digitsToTheRight > 0 && digitsToTheRight % 3 == 0;
}

// Point plus decimals is the number of significant digits to keep: 12.345 with 2 decimals keeps 2
// + 2 digits and gives 12.35.
std::string Fixed(Decimal value, int decimals, bool grouped = false) {
    value.RoundTo(value.point + decimals);
    std::string result = value.Sign();
    // Read after rounding, which may have moved the point. At least one place is written, so 0.5
    // begins with "0".
    for (int place = std::max(value.point, 1) - 1; place >= 0; --place) {
        result += value.At(value.point - 1 - place);
        if (grouped && EndsGroup(place))
            result += ',';
    }
    return decimals > 0 ? result + '.' + value.Slice(value.point, decimals) : result;
}

std::string Scientific(Decimal value, int decimals, char letter, int exponentDigits) {
    // Rounding comes before the exponent is taken, since a carry changes it: 9.996 with 2 decimals
    // is 1.00 with exponent 1.
    value.RoundTo(decimals + 1);
    const int exponent = value.isZero() ? 0 : value.point - 1;
    value.Shift(-exponent);
    // The width includes the sign, hence the extra 1: exponent 5 with 3 digits shows as +005.
    return fmt::format("{}{}{:+0{}}", Fixed(value, decimals), letter, exponent, exponentDigits + 1);
}

std::string General(Decimal value, int significant, char letter = 'E') {
    value.RoundTo(significant);
    const int exponent = value.point - 1;
    // At 7 digits, 0.0001 has exponent -4 and stays fixed, while 0.00001 becomes 1E-05 and
    // 12345678 becomes 1.234568E+07.
    if (exponent < -4 || exponent >= significant)
        return Scientific(value, value.count() - 1, letter, 2);
    return Fixed(value, std::max(value.count() - value.point, 0));
}

/// One section of a custom format such as "#,0.00".
class Picture {
public:
    /// The section at `index` among those separated by ';'. It is empty when there is none.
    Picture(std::string_view format, int index) {
        // The index counts down at separators, so tokens are kept while it is 0 and reading stops
        // once it is negative. A ';' inside quotes arrives as part of a literal and does not
        // count.
        while (!format.empty() && index >= 0) {
            Token token = ReadToken(format);
            if (token.kind == Kind::Separator)
                --index;
            else if (index == 0)
                Add(std::move(token));
        }
        EndIntegerPart();
    }

    bool isEmpty() const { return m_tokens.empty(); }
    bool ShowsAsZero(Decimal value) const {
        Prepare(value);
        return value.isZero();
    }

    std::string Render(Decimal value) const {
        const int exponent = Prepare(value);
        // With no '0' before the point, a value below 1 gets no integer digit: "#.##" shows 0.5 as
        // ".5".
        const int integerDigits = std::max(value.point, m_minIntegerDigits);
        const int decimals = std::max(value.count() - value.point, m_minDecimals);
        std::string result = value.Sign();
        int unwritten = integerDigits;
        // Writes integer digits until just this many remain. The first placeholder thus also
        // writes the digits that exceed the picture, and one to the left of a short number writes
        // nothing: "00-00" shows 1234 as 12-34, and "00" shows it whole.
        const auto writeIntegerDownTo = [&](int place) {
            while (unwritten > place) {
                result += value.At(value.point - unwritten--);
                if (m_grouped && EndsGroup(unwritten))
                    result += ',';
            }
        };
        for (const Token& token : m_tokens) {
            if (token.kind == Kind::IntegerDigit) {
                writeIntegerDownTo(m_integerPlaces - 1 - token.number);
            } else if (token.kind == Kind::Point) {
                // Writes what no placeholder has claimed: ".00" shows 12.5 as 12.50.
                writeIntegerDownTo(0);
                result += decimals > 0 ? "." : "";
            } else if (token.kind == Kind::FractionDigit) {
                if (token.number < decimals)
                    result += value.At(value.point + token.number);
            } else if (token.kind == Kind::Exponent) {
                // "E+0" shows either sign; "E0" and "E-0" show only a minus.
                const char* sign = exponent < 0 ? "-" : token.text[1] == '+' ? "+" : "";
                result += fmt::format("{}{}{:0{}}", token.text[0], sign, std::abs(exponent), token.number);
            } else {
                result += token.text;
            }
        }
        return result;
    }

private:
    enum class Kind { Literal, IntegerDigit, FractionDigit, Point, Comma, Percent, Exponent, Separator };

    struct Token {
        Kind kind;
        std::string text;
        /// A digit's index in its part, or the least number of digits of an exponent.
        int number = 0;
    };

    // A length past the end, npos included, takes what is left, so an unclosed quote or a final
    // backslash stays within the text.
    static std::string Take(std::string_view& format, size_t length) {
        std::string taken(format.substr(0, length));
        format.remove_prefix(taken.size());
        return taken;
    }

    // An E counts as an exponent only if a '0' follows it, directly or after a sign. "E+00" gives
    // at least 2 digits; otherwise the E alone is a literal.
    static Token ReadExponentOrLiteral(std::string_view& format) {
        const size_t firstZero = format.size() > 1 && (format[1] == '+' || format[1] == '-') ? 2 : 1;
        const size_t end = std::min(format.find_first_not_of('0', firstZero), format.size());
        if (end == firstZero)
            return {Kind::Literal, Take(format, 1)};
        return {Kind::Exponent, Take(format, end), static_cast<int>(end - firstZero)};
    }

    // The format must not be empty. Digits come out as integer digits, and AddDigit corrects those
    // after the point.
    static Token ReadToken(std::string_view& format) {
        if (format[0] == 'E' || format[0] == 'e')
            return ReadExponentOrLiteral(format);
        std::string first = Take(format, 1);
        switch (first[0]) {
        case '0':
        case '#':
            return {Kind::IntegerDigit, first};
        case '.':
            return {Kind::Point, first};
        case ',':
            return {Kind::Comma, ""};
        case '%':
            return {Kind::Percent, first};
        case ';':
            return {Kind::Separator, first};
        case '\\':
            return {Kind::Literal, Take(format, 1)};
        case '\'':
        case '"': {
            Token quoted{Kind::Literal, Take(format, format.find(first))};
            Take(format, 1);
            return quoted;
        }
        default:
            return {Kind::Literal, first};
        }
    }

    void Add(Token token) {
        if (token.kind == Kind::IntegerDigit) {
            AddDigit(token);
        } else if (token.kind == Kind::Point) {
            // A second point is ignored.
            if (std::exchange(m_hasPoint, true))
                return;
        } else if (token.kind == Kind::Comma && !m_hasPoint && m_integerPlaces > 0) {
            // The meaning is still open: a later integer digit makes these commas group thousands,
            // and those left at the end scale the value.
            ++m_trailingCommas;
        } else if (token.kind == Kind::Percent) {
            m_shift += 2;
        } else if (token.kind == Kind::Exponent) {
            m_hasExponent = true;
        }
        m_tokens.push_back(std::move(token));
    }

    void AddDigit(Token& token) {
        const bool required = token.text == "0";
        if (m_hasPoint) {
            token.kind = Kind::FractionDigit;
            token.number = m_fractionPlaces++;
            // Everything up to the last '0' is required, so "0.#0" shows 2.5 as 2.50.
            if (required)
                m_minDecimals = m_fractionPlaces;
            return;
        }
        token.number = m_integerPlaces++;
        // After the first '0' a '#' is required as well: "0##" shows 5 as 005.
        if (required || m_minIntegerDigits > 0)
            ++m_minIntegerDigits;
        // The exchange must run even when grouping is already on, or commas between digits would
        // also count as scaling: "#,##0," shows 12345678 as 12,346.
        m_grouped |= std::exchange(m_trailingCommas, 0) > 0;
    }

    /// A comma with no integer digit after it divides by a thousand.
    void EndIntegerPart() { m_shift -= 3 * m_trailingCommas; }

    /// Scales and rounds the value to what is shown, and gives the exponent to show with it.
    int Prepare(Decimal& value) const {
        // Scaling goes first, since it decides which digits are visible: "0.0%" turns 0.12345 into
        // 12.345, then 12.3.
        value.Shift(m_shift);
        // An exponent picture fixes the number of integer digits: "0.0E+0" keeps 2 digits of 1234
        // and shows 1.2E+3.
        value.RoundTo((m_hasExponent ? m_integerPlaces : value.point) + m_fractionPlaces);
        // Taken after rounding, so that a carry counts: 9.96 in "0.0E+0" becomes 1.0E+1.
        const int exponent = m_hasExponent && !value.isZero() ? value.point - m_integerPlaces : 0;
        value.Shift(-exponent);
        return exponent;
    }

    std::vector<Token> m_tokens;
    int m_integerPlaces = 0;
    int m_fractionPlaces = 0;
    int m_minIntegerDigits = 0;
    int m_minDecimals = 0;
    int m_trailingCommas = 0;
    // A power of ten: 2 more for each percent sign, 3 less for each scaling comma.
    int m_shift = 0;
    bool m_hasPoint = false;
    bool m_hasExponent = false;
    bool m_grouped = false;
};

/// Sections are for positive, negative and zero values; a missing one falls back to the first.
std::string Custom(Decimal value, std::string_view format) {
    const Picture first(format, 0);
    const Picture second(format, 1);
    const bool useSecond = value.negative && !second.isEmpty();
    const Picture& chosen = useSecond ? second : first;
    // Judged after rounding, so in "0.00;(0.00);zero" the value -0.001 shows as "zero". Without a
    // third section the first one shows the zero, even for a negative value.
    if (chosen.ShowsAsZero(value)) {
        const Picture third(format, 2);
        return (third.isEmpty() ? first : third).Render({});
    }
    // A section for negatives supplies its own sign: "0;(0)" shows -5 as (5). Otherwise the minus
    // goes before everything, literals included.
    value.negative &= !useSecond;
    return chosen.Render(value);
}

/// A letter with an optional precision.
struct Standard {
    char letter;
    bool upperCase;
    std::optional<int> precision;

    // Nothing means that the specifier is a custom picture, not that it is invalid.
    static std::optional<Standard> Parse(std::string_view specifier) {
        if (specifier.empty())
            return Standard{'G', true, std::nullopt};
        // Clearing this bit makes an ASCII letter upper case and moves characters such as '0' and
        // '#' out of the range A to Z.
        const char letter = static_cast<char>(specifier[0] & ~0x20);
        if (letter < 'A' || letter > 'Z' || specifier.size() > 3 ||
            specifier.find_first_not_of("0123456789", 1) != specifier.npos)
            return std::nullopt;
        return Standard{letter, letter == specifier[0], TryParse<int32_t>(specifier.substr(1))};
    }

    int SignificantDigits(int fallback) const {
        // One more for the digit before the point.
        if (letter == 'E')
            return precision.value_or(6) + 1;
        // An absent precision compares as less than 0, so both "G" and "G0" use the fallback.
        return letter == 'G' && precision > 0 ? *precision : fallback;
    }

    std::string Render(Decimal value, int defaultDigits) const {
        const char exponentLetter = upperCase ? 'E' : 'e';
        switch (letter) {
        case 'F':
        case 'N':
            return Fixed(value, precision.value_or(2), letter == 'N');
        case 'P':
            // Turns the fraction into a percentage: 0.25 gives "25.00 %".
            value.Shift(2);
            return Fixed(value, precision.value_or(2), true) + " %";
        case 'E':
            return Scientific(value, precision.value_or(6), exponentLetter, 3);
        case 'G':
        case 'R':
            return General(value, SignificantDigits(defaultDigits), exponentLetter);
        default:
            throw FormatError(fmt::format("The format '{}' does not apply to this number", letter));
        }
    }
};

template <std::signed_integral Int>
std::string FormatInteger(Int value, std::string_view specifier) {
    const auto standard = Standard::Parse(specifier);
    if (!standard)
        return Custom(ToDecimal(value), specifier);
    // For D and X the precision is the least number of digits.
    const int width = std::max(standard->precision.value_or(1), 1);
    // The width includes the minus, so it grows by one for negatives: D3 shows -5 as -005.
    if (standard->letter == 'D')
        return fmt::format("{:0{}}", value, width + (value < 0 ? 1 : 0));
    if (standard->letter == 'X') {
        // Keeps the type's own width, so -1 gives 8 digits F from 32 bits and 16 from 64.
        const auto bits = static_cast<std::make_unsigned_t<Int>>(value);
        return standard->upperCase ? fmt::format("{:0{}X}", bits, width) : fmt::format("{:0{}x}", bits, width);
    }
    // No 64-bit value has more than 19 digits, so a plain G does not switch to an exponent.
    return standard->Render(ToDecimal(value), DefaultDigits<Int>);
}

template <std::floating_point Real>
std::string ShortestText(Real value) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const Decimal decimal = ToDecimal(value, Shortest);
    // Taking the larger count keeps round values out of exponent form: the double 1e10 has one
    // digit but shows as 10000000000.
    return General(decimal, std::max(decimal.count(), DefaultDigits<Real>));
}

/// Rounds from the digits that `ToText` shows, so that a number that reads 2.675 becomes 2.68.
template <std::floating_point Real>
std::string FormatReal(Real value, std::string_view specifier) {
    constexpr int digits = DefaultDigits<Real>;
    // Comes first because ToDecimal can take apart finite values only.
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const auto standard = Standard::Parse(specifier);
    if (!standard)
        return Custom(ToDecimal(value, digits), specifier);
    if (standard->letter == 'R')
        return ShortestText(value);
    // Fetches more than the default digits if E or G asks for them, so E20 shows real digits. F20
    // instead pads with zeros after the default ones.
    return standard->Render(ToDecimal(value, std::max(standard->SignificantDigits(digits), digits)), digits);
}

} // namespace

// The empty specifier parses as G without a precision, which is why this agrees with Format given
// an empty specifier.
std::string ToText(float value) {
    return FormatReal(value, {});
}

std::string ToText(double value) {
    return FormatReal(value, {});
}

std::string ToShortestText(float value) {
    return ShortestText(value);
}

std::string ToShortestText(double value) {
    return ShortestText(value);
}

std::string Format(int64_t value, std::string_view specifier) {
    return FormatInteger(value, specifier);
}

std::string Format(int32_t value, std::string_view specifier) {
    return FormatInteger(value, specifier);
}

std::string Format(float value, std::string_view specifier) {
    return FormatReal(value, specifier);
}

std::string Format(double value, std::string_view specifier) {
    return FormatReal(value, specifier);
}

} // namespace number
