#pragma once

#include <string_view>

#include "host/services/util/DateTime.h"

/// Reads the server's time stamps.
class DateTools {
public:
    static constexpr std::string_view format = "ddd MMM d HH:mm:ss yyyy zz00";

    /// "Tue Mar 2 14:05:09 2021 +0800", as the device's local time. Throws `FormatError` for any other form.
    static DateTime parseEnUS(std::string_view date);
};
