#include "player/Options.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "core/Number.h"
#include "core/Text.h"
#include "engine/scene/Screen.h"

namespace {

void ParseScreen(const std::string& size, LaunchOptions& launch) {
    const std::vector<std::string> parts = text::Split(size, 'x');
    const auto side = [&](size_t index) {
        const int pixels = parts.size() == 2 ? number::TryParse<int>(parts[index]).value_or(0) : 0;
        if (pixels < 1 || pixels > Screen::MaxSize)
            throw ArgumentError("--screen: WxH expected, such as 1280x720, got " + size);
        return pixels;
    };
    launch.screenWidth = side(0);
    launch.screenHeight = side(1);
}

std::string Absolute(const std::string& path) {
    std::string absolute = std::filesystem::absolute(path).lexically_normal();
    if (absolute.size() > 1 && absolute.ends_with('/'))
        absolute.pop_back();
    return absolute;
}

} // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    LaunchOptions& launch = options.launch;
    std::string screen = "1280x720";
    bool headless = false;
    bool noGraphics = false;
    bool noBoot = false;

    CLI::App app("Plays a Morvane game.", "morvane");
    app.add_option("--package", launch.packagePath, "The read-only application package")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", launch.dataPath, "The persistent data folder; created when missing")->required();
    app.add_option("--cache", launch.cachePath,
                   "The temporary cache folder, which may be emptied at any time; DATA.cache when not given");
    app.add_flag("--headless", headless, "No window; still renders, through EGL");
    app.add_flag("--no-graphics", noGraphics, "No GL context at all; everything else runs");
    app.add_option("--screen", screen, "The screen's size, WxH")->capture_default_str();
    const CLI::Option* fixed = app.add_option(
        "--fixed-dt", launch.fixedDeltaTime, "Every frame lasts this many seconds, and frames run as fast as they can");
    app.add_option("--frames", options.frames, "Ends the run after this many frames")->check(CLI::Range(1, INT32_MAX));
    app.add_option("--screenshot", launch.screenshotPath, "Saves the last frame as a PNG file")
        ->excludes("--no-graphics");
    app.add_option("--script", options.script, "A Lua file that drives the run, resumed once a frame")
        ->check(CLI::ExistingFile);
    app.add_flag("--no-boot", noBoot, "Starts with an empty scene in place of the boot scene");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        app.exit(help);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw ArgumentError(error.what());
    }

    if (*fixed && !(launch.fixedDeltaTime > 0.0 && launch.fixedDeltaTime <= 3600.0))
        throw ArgumentError("--fixed-dt: seconds above 0 and up to 3600 expected");
    ParseScreen(screen, launch);
    launch.packagePath = Absolute(launch.packagePath);
    launch.dataPath = Absolute(launch.dataPath);
    if (!launch.cachePath.empty())
        launch.cachePath = Absolute(launch.cachePath);
    launch.device = noGraphics ? LaunchOptions::Device::None
                    : headless ? LaunchOptions::Device::Headless
                               : LaunchOptions::Device::Window;
    options.boot = !noBoot;
    return options;
}
