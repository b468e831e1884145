/*
 * Reads, writes and compares a manifest's first line. The date is kept as raw text and parsed only
 * on request, so a bad date never fails the load; comparison looks at the versions alone.
 */
#include "host/resources/manifest/ManifestTool.h"

#include <cstdio>

#include "host/resources/manifest/internal/ManifestLine.h"
#include "host/services/util/DateTools.h"

using ResHead = ManifestTool::ResHead;

namespace {

/// "2021-03-02 14:05:09", "2021/3/2T14:05" or "3/2/2021 2:05:09 PM"; the time may be missing. Throws `RangeError`.
std::optional<DateTime> ParseNumericDate(const std::string& date) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // `%*1[-/]` skips exactly one separator without counting it, so `parts` counts numbers only.
    const int parts = std::sscanf(date.c_str(), "%4d%*1[-/]%2d%*1[-/]%4d%*1[ T]%2d:%2d:%2d", &year, &month, &day, &hour,
                                  &minute, &second);
    // Four parts mean an hour without minutes, which is refused; three are a bare date, at
    // midnight.
    if (parts < 3 || parts == 4)
        return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12, and 2 PM becomes 14.
    if (const bool afternoon = date.ends_with("PM"); afternoon || date.ends_with("AM"))
        hour = hour % 12 + (afternoon ? 12 : 0);
    const bool yearFirst = date.find_first_of("-/") == 4;
    // With the month first, "3/2/2021" was scanned as year 3, month 2, day 2021, so the three are
    // reordered here.
    return yearFirst ? DateTime::Utc(year, month, day, hour, minute, second)
                     : DateTime::Utc(day, year, month, hour, minute, second);
}

} // namespace

int ResHead::VersionCompare(const Ref<ResHead>& x, const Ref<ResHead>& y) {
    if (!x || !y)
        return x ? 1 : y ? -1 : 0;
    // Subtracted in 64 bits, as 2000000000 minus -2000000000 would overflow an int; it is clamped
    // to 2147483647.
    return static_cast<int>(std::clamp<int64_t>(int64_t{x->Version} - y->Version, INT32_MIN, INT32_MAX));
}

bool ResHead::LoadFromStr(std::string_view text) {
    const auto fields = manifest::SplitLine<4>(text);
    if (!fields)
        return false;
    const auto& [commit, date, version, count] = *fields;
    Commit = commit;
    Date = date;
    Version = number::TryParse<int>(version).value_or(0);
    Count = number::TryParse<int>(count).value_or(0);
    return true;
}

std::string ResHead::ToString() const {
    std::string line;
    manifest::AppendLine(line, Commit, Date, Version, Count);
    return line;
}

DateTime ResHead::GetDate() const {
    try {
        const std::optional<DateTime> date = ParseNumericDate(std::string(text::Trim(Date)));
        return date ? *date : DateTools::parseEnUS(Date);
    } catch (const Error&) {
        return {};
    }
}

std::string ResHead::GetDefaultTimeString() {
    return "01/01/0001 00:00:00";
}
