#pragma once

#include "core/Collections.h"

/// Logging by levels. A level belongs to the band of its hundred, and passes when that band has a threshold that
/// is not below the rest of the level. A message that does not pass is not formatted.
class Debugger {
public:
    /// From a band (0, 100, 200 ...) to its threshold.
    static inline Map<int, int> logLevelMap;
    static inline Map<int, int> warningLevelMap;
    static inline Map<int, int> errorLevelMap;

    static void SetLogLevel(int step, int level);
    static void SetLogWarningLevel(int step, int level);
    static void SetLogErrorLevel(int step, int level);

    static bool CheckLogLevel(int level);
    static bool CheckWarningLevel(int level);
    static bool CheckErrorLevel(int level);

    /// The forms without a level use level 0.
    static void Log(const Variant& msg);
    static void LogFormat(std::string_view format, const VarArgs& args);
    static void LevelLog(int level, const Variant& msg);
    static void LevelLogFormat(int level, std::string_view format, const VarArgs& args);

    static void LogWarning(const Variant& msg);
    static void LogWarningFormat(std::string_view format, const VarArgs& args);
    static void LevelLogWarning(int level, const Variant& msg);
    static void LevelLogWarningFormat(int level, std::string_view format, const VarArgs& args);

    static void LogError(const Variant& msg);
    static void LogErrorFormat(std::string_view format, const VarArgs& args);
    static void LevelLogError(int level, const Variant& msg);
    static void LevelLogErrorFormat(int level, std::string_view format, const VarArgs& args);
};
