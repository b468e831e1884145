#include "host/services/logging/Debugger.h"

#include "core/Format.h"
#include "core/Log.h"

namespace {

bool Passes(const Map<int, int>& thresholds, int level) {
    const int* threshold = thresholds.Find(level / 100 * 100);
    return threshold && *threshold >= level % 100;
}

} // namespace

void Debugger::SetLogLevel(int step, int level) {
    logLevelMap.Set(step, level);
}

bool Debugger::CheckLogLevel(int level) {
    return Passes(logLevelMap, level);
}

void Debugger::Log(const Variant& msg) {
    LevelLog(0, msg);
}

void Debugger::LogFormat(std::string_view format, const VarArgs& args) {
    LevelLogFormat(0, format, args);
}

void Debugger::LevelLog(int level, const Variant& msg) {
    if (CheckLogLevel(level))
        logging::Info(msg.ToString());
}

void Debugger::LevelLogFormat(int level, std::string_view format, const VarArgs& args) {
    if (CheckLogLevel(level))
        logging::Info(text::FormatList(format, args));
}

void Debugger::SetLogWarningLevel(int step, int level) {
    warningLevelMap.Set(step, level);
}

bool Debugger::CheckWarningLevel(int level) {
    return Passes(warningLevelMap, level);
}

void Debugger::LogWarning(const Variant& msg) {
    LevelLogWarning(0, msg);
}

void Debugger::LogWarningFormat(std::string_view format, const VarArgs& args) {
    LevelLogWarningFormat(0, format, args);
}

void Debugger::LevelLogWarning(int level, const Variant& msg) {
    if (CheckWarningLevel(level))
        logging::Warning(msg.ToString());
}

void Debugger::LevelLogWarningFormat(int level, std::string_view format, const VarArgs& args) {
    if (CheckWarningLevel(level))
        logging::Warning(text::FormatList(format, args));
}

void Debugger::SetLogErrorLevel(int step, int level) {
    errorLevelMap.Set(step, level);
}

bool Debugger::CheckErrorLevel(int level) {
    return Passes(errorLevelMap, level);
}

void Debugger::LogError(const Variant& msg) {
    LevelLogError(0, msg);
}

void Debugger::LogErrorFormat(std::string_view format, const VarArgs& args) {
    LevelLogErrorFormat(0, format, args);
}

void Debugger::LevelLogError(int level, const Variant& msg) {
    if (CheckErrorLevel(level))
        logging::Error(msg.ToString());
}

void Debugger::LevelLogErrorFormat(int level, std::string_view format, const VarArgs& args) {
    if (CheckErrorLevel(level))
        logging::Error(text::FormatList(format, args));
}
