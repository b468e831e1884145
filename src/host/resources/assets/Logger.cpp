#include "host/resources/assets/Logger.h"

#include "core/Format.h"
#include "core/Log.h"

namespace Tessik {

void Logger::L(LogType type, std::string_view tag, std::string_view message) {
    const std::string entry = text::Format("[{0}] {1}", tag, message);
    if (type == LogType::Error)
        logging::Error(entry);
    else if (logMode != LogMode::JustErrors)
        logging::Write(type == LogType::Warning ? logging::Severity::Warning : logging::Severity::Info, entry);
}

void Logger::I(std::string_view /*message*/) {}

void Logger::W(std::string_view /*message*/) {}

void Logger::E(std::string_view /*message*/) {}

} // namespace Tessik
