#include "player/Player.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "core/File.h"
#include "core/Log.h"
#include "core/Text.h"
#include "core/json/SettingsFile.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "host/boot/BootManager.h"
#include "host/services/config/ConfigManager.h"
#include "lua/LuaEnv.h"
#include "lua/Modules.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> interrupted = false;

/// The file of `--script`, running as a coroutine in an environment of its own.
struct Driver {
    Ref<LuaEnv> environment;
    Routine steps;
} driver;

void StartDriver(const std::string& path) {
    driver.environment = New<LuaEnv>();
    for (const lua::BuiltinModule& module : lua::kBuiltinModules)
        driver.environment->AddBuiltin(module.name, module.open);
    const Ref<LuaTable> package = driver.environment->Global()->Get<Ref<LuaTable>>("package");
    package->Set("path", file::Join(file::Parent(path), "?.lua;") + package->Get<std::string>("path"));
    if (!logging::Guarded(
            [&] { driver.steps = driver.environment->LoadString(file::ReadText(path), path)->AsRoutine(); }))
        Application::Quit(1);
}

void ResumeDriver() {
    if (!driver.steps)
        return;
    bool running = false;
    const bool succeeded = logging::Guarded([&] {
        driver.environment->Tick();
        running = driver.steps.shared()->MoveNext();
    });
    if (!running)
        Application::Quit(succeeded ? 0 : 1);
}

const frame::System kDriver(frame::Phase::Update, "script", &ResumeDriver, INT32_MAX);
// What scripts hold must go while the devices are still open.
const frame::System kCloseLua(
    frame::Phase::Shutdown, "lua",
    [] {
        driver = {};
        LuaEnv::CloseAll();
    },
    INT32_MIN);

/// Module "a.b" is the file a/b.lua of the package.
std::optional<Bytes> LoadFromPackage(const std::string& name) {
    const std::string path = text::Replace(name, ".", "/") + ".lua";
    if (!file::IsSafeRelativePath(path))
        return std::nullopt;
    const std::optional<std::string> source = file::TryReadText(file::Join(Application::launch.packagePath, path));
    return source ? std::optional(ToBytes(*source)) : std::nullopt;
}

/// Waits out the rest of the frame that began at `start`, and gives its length.
double FinishFrame(Clock::time_point& start) {
    const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / rate));
    const Clock::time_point previous = std::exchange(start, Clock::now());
    return std::chrono::duration<double>(start - previous).count();
}

} // namespace

void StartPlayer(const Options& options) {
    Application::launch = options.launch;
    if (const std::string path = file::Join(options.launch.packagePath, "Player.json"); file::Exists(path))
        settings::LoadFile(path);
    file::CreateDirectories(options.launch.dataPath);
    LuaEnv::packageLoader = &LoadFromPackage;
    if (options.launch.fixedDeltaTime == 0.0)
        Time::UseRealClock();

    std::signal(SIGPIPE, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int number) {
            interrupted = true;
            std::signal(number, SIG_DFL);
        });
    }
    frame::RunSystems(frame::Phase::Startup);
    // The boot starts from the package's configuration, so a package without a readable one is refused here.
    if (options.boot)
        ConfigManager::InitLocal();
}

int RunPlayer(const Options& options) {
    frame::RunSystems(frame::Phase::AfterFirstScene);
    // The boot scene: one object whose behaviour starts the game.
    if (options.boot)
        New<SceneObject>("BootManager")->AddComponent<BootManager>();
    if (!options.script.empty())
        StartDriver(options.script);

    const double fixed = options.launch.fixedDeltaTime;
    Clock::time_point frameStart = Clock::now();
    while (!Application::requestedExitCode() && !interrupted && Time::frameCount() != options.frames)
        frame::Run(fixed > 0.0 ? fixed : FinishFrame(frameStart));

    const int exitCode = Application::requestedExitCode().value_or(interrupted ? 130 : 0);
    frame::Shutdown();
    return exitCode;
}
