#pragma once

#include <string_view>

namespace Tessik {

/// The asset loader's own log.
class Logger {
public:
    enum class LogType { Info = 0, Warning = 1, Error = 2 };
    enum class LogMode { All = 0, JustErrors = 1 };

    static inline LogMode logMode = LogMode::All;

    /// Writes "[tag] message".
    static void L(LogType type, std::string_view tag, std::string_view message);

    /// These write nothing.
    static void I(std::string_view message = "");
    static void W(std::string_view message = "");
    static void E(std::string_view message = "");
};

} // namespace Tessik
