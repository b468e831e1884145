/*
 * Subtracts the Unix time of `startUTCTime`, so moving that start shifts the result.
 */
#include "host/services/util/TimeUtil.h"

int64_t TimeUtil::GetTimestamp(int year, int month, int day, int hour, int min, int sec, int msec) {
    return DateTime::Utc(year, month, day, hour, min, sec, msec).UnixMilliseconds() - startUTCTime.UnixMilliseconds();
}
