/*
 * Parses a time stamp of one fixed form by consuming it from left to right: a scanner takes one
 * field at a time together with its separator, and a mismatch throws with the whole input in the
 * message. The fields have to be asked for in the order of the text. The result is checked as a
 * calendar date before the offset is applied.
 */
#include "host/services/util/DateTools.h"

#include <algorithm>
#include <chrono>

#include "core/Error.h"
#include "core/Text.h"

namespace {

// Sunday comes first because the index is passed to `std::chrono::weekday`, which counts Sunday as
// 0.
constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kSigns[] = {"-", "+"};
constexpr int kMaxOffsetHours = 14;

/// Takes a time stamp apart from left to right. Each step also takes the text that must follow its value.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text), m_rest(text) {}

    /// The position of the name among `names`.
    int Name(std::span<const std::string_view> names, std::string_view after) {
        const auto found =
            std::ranges::find_if(names, [&](auto name) { return text::StartsWithIgnoreCase(m_rest, name); });
        Require(found != names.end());
        Skip(found->size(), after);
        return static_cast<int>(found - names.begin());
    }

    int Number(size_t minDigits, size_t maxDigits, std::string_view after) {
        // `find_first_not_of` gives the largest `size_t` when only digits remain, so the remaining
        // size has to bound it.
        const size_t digits = std::min({m_rest.find_first_not_of("0123456789"), m_rest.size(), maxDigits});
        Require(digits >= minDigits);
        // Callers ask for one to four digits, so `stoi` gets neither an empty text nor an
        // overflowing one.
        const int value = std::stoi(std::string(m_rest.substr(0, digits)));
        Skip(digits, after);
        return value;
    }

    bool AtEnd() const { return m_rest.empty(); }

    void Require(bool condition) const {
        if (!condition)
            Fail();
    }

    [[noreturn]] void Fail() const {
        throw FormatError("'" + std::string(m_text) + "' is not a time stamp like 'Tue Mar 2 14:05:09 2021 +0800'");
    }

private:
    void Skip(size_t count, std::string_view after) {
        m_rest.remove_prefix(count);
        Require(m_rest.starts_with(after));
        m_rest.remove_prefix(after.size());
    }

    std::string_view m_text;
    std::string_view m_rest;
};

} // namespace

DateTime DateTools::parseEnUS(std::string_view date) {
    Scanner scanner(date);
    const std::chrono::weekday weekday(scanner.Name(kDays, " "));
    const int month = scanner.Name(kMonths, " ") + 1;
    const int day = scanner.Number(1, 2, " ");
    const int hour = scanner.Number(2, 2, ":");
    const int minute = scanner.Number(2, 2, ":");
    const int second = scanner.Number(2, 2, " ");
    const int year = scanner.Number(4, 4, " ");
    const int sign = scanner.Name(kSigns, "") == 0 ? -1 : 1;
    // Only whole hours pass: "+0530" fails because "30" is not the required "00".
    const int offsetHours = scanner.Number(2, 2, "00");
    scanner.Require(scanner.AtEnd() && offsetHours <= kMaxOffsetHours);
    // Feb 30 2021 counts as Mar 2 here and passes as a "Tue"; `DateTime::Utc` then rejects it with
    // the `RangeError` caught below.
    scanner.Require(weekday == std::chrono::weekday(std::chrono::year(year) / month / day));
    try {
        DateTime stamp = DateTime::Utc(year, month, day, hour, minute, second);
        // In seconds: "+0800" gives 28800, "-0500" gives -18000.
        stamp.UtcOffset = sign * offsetHours * 3600;
        return DateTime::FromUnixMilliseconds(stamp.UnixMilliseconds());
    } catch (const RangeError&) {
        scanner.Fail();
    }
}
