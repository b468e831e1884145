#include "host/services/util/DateTime.h"

#include <chrono>
#include <ctime>

#include "core/Format.h"

namespace {

namespace chrono = std::chrono;

bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

chrono::year_month_day CalendarDay(int year, int month, int day) {
    return chrono::year(year) / chrono::month(month) / chrono::day(day);
}

} // namespace

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const DateTime date{year, month, day, hour, minute, second, millisecond};
    if (!InRange(year, 1, 9999) || !InRange(month, 1, 12) || !InRange(day, 1, 31) ||
        !CalendarDay(year, month, day).ok() || !InRange(hour, 0, 23) || !InRange(minute, 0, 59) ||
        !InRange(second, 0, 59) || !InRange(millisecond, 0, 999))
        throw RangeError(text::Format("{0}.{1:D3} is not a date and time", date.ToString(), millisecond));
    return date;
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    const std::time_t seconds = chrono::floor<chrono::seconds>(chrono::milliseconds(milliseconds)).count();
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        throw RangeError(text::Format("{0} ms is not a date and time", milliseconds));
    DateTime date = Utc(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, static_cast<int>((milliseconds % 1000 + 1000) % 1000));
    date.UtcOffset = static_cast<int>(local.tm_gmtoff);
    return date;
}

DateTime DateTime::Now() {
    const auto sinceEpoch = chrono::system_clock::now().time_since_epoch();
    return FromUnixMilliseconds(chrono::floor<chrono::milliseconds>(sinceEpoch).count());
}

int64_t DateTime::UnixMilliseconds() const {
    const int64_t days = chrono::sys_days(CalendarDay(Year, Month, Day)).time_since_epoch().count();
    return (((days * 24 + Hour) * 60 + Minute) * 60 + Second - UtcOffset) * 1000 + Millisecond;
}

std::string DateTime::ToString() const {
    return text::Format("{0:D4}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}", Year, Month, Day, Hour, Minute, Second);
}
