#pragma once

#include <string>

#include "core/Delegate.h"

/// What the player was started with. It is filled before the `Startup` systems run.
struct NATIVE_ONLY LaunchOptions {
    enum class Device { Window, Headless, None };

    /// Absolute, without a trailing "/".
    std::string packagePath;
    std::string dataPath;
    /// The temporary cache, which the platform may empty at any time; beside `dataPath` when empty.
    std::string cachePath;
    Device device = Device::None;
    int screenWidth = 1280;
    int screenHeight = 720;
    /// Seconds; 0 when frames take real time.
    double fixedDeltaTime = 0.0;
    /// Where the last frame is saved; empty for nowhere.
    std::string screenshotPath;
};

/// The running program.
class Application {
public:
    NATIVE_ONLY static inline LaunchOptions launch;

    /// Frames a second that the player aims for; 0 or less means 60.
    static inline int targetFrameRate = -1;
    /// Raised once, before the behaviours' `OnApplicationQuit`.
    static inline Action quitting;

    /// The read-only application package.
    PROPERTY static const std::string& streamingAssetsPath() { return launch.packagePath; }
    PROPERTY static const std::string& dataPath() { return launch.packagePath; }
    PROPERTY static const std::string& persistentDataPath() { return launch.dataPath; }
    /// Absolute, without a trailing "/": files here may be deleted at any time, so it holds what can be fetched again.
    PROPERTY static std::string temporaryCachePath();
    /// The `platform` setting.
    PROPERTY static std::string platform();
    PROPERTY static bool isFocused();

    /// Ends the run after the current frame.
    static void Quit(int exitCode = 0);
    NATIVE_ONLY static std::optional<int> requestedExitCode();
    /// For tests: forgets the exit request, as at start.
    NO_PATCH("for tests: a run ends once its exit is requested")
    static void ForgetExitRequest();

    /// The platform reports these; a change reaches every enabled behaviour.
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);
};
