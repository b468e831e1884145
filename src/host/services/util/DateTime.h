#pragma once

#include <cstdint>
#include <string>

#include "core/Markers.h"

/// A calendar date and time of day, from year 1 to 9999, in UTC or in the device's time zone.
struct DateTime {
    READONLY int Year = 1;
    READONLY int Month = 1;
    READONLY int Day = 1;
    READONLY int Hour = 0;
    READONLY int Minute = 0;
    READONLY int Second = 0;
    READONLY int Millisecond = 0;
    /// Seconds by which these parts are ahead of UTC.
    READONLY int UtcOffset = 0;

    /// Throws `RangeError` for parts that name no date.
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
    /// The instant in the device's time zone.
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    PROPERTY static DateTime Now();

    PROPERTY int64_t UnixMilliseconds() const;
    /// "2021-03-02 14:05:09".
    std::string ToString() const;

    /// Comparisons are between instants.
    bool operator==(const DateTime& other) const { return UnixMilliseconds() == other.UnixMilliseconds(); }
    bool operator<(const DateTime& other) const { return UnixMilliseconds() < other.UnixMilliseconds(); }
    bool operator<=(const DateTime& other) const { return UnixMilliseconds() <= other.UnixMilliseconds(); }
};
