#pragma once

#include "host/services/util/DateTime.h"

class TimeUtil {
public:
    static inline DateTime startUTCTime = {.Year = 1970};

    /// Milliseconds from `startUTCTime` to a UTC date. Throws `RangeError` for parts that name no date.
    static int64_t GetTimestamp(int year, int month, int day, int hour = 0, int min = 0, int sec = 0, int msec = 0);
};
