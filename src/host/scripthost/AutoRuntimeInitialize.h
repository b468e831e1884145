#pragma once

#include <string>

#include "engine/scene/Frame.h"

/// Start-up hooks that patches can fill, and the self test of patching.
class AutoRuntimeInitialize {
public:
    /// Scripts patch this and call it: the built-in body logs that patching does not work.
    static void TestHotfix();

private:
    static void OnBeforeInitialize();
    static void OnAfterInitialize();
    static void InitLog();
    static void OnCrashReportSetCustomLog(const std::string& key, const std::string& value);

    static const frame::System s_beforeFirstScene;
    static const frame::System s_afterFirstScene;
};
