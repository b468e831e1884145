/*
 * Gives a process its scratch folders and runs the engine from startup to shutdown within the
 * lifetime of one object.
 */
#pragma once

#include <csignal>
#include <cstdlib>

#include "core/File.h"
#include "engine/scene/Application.h"
#include "engine/scene/Frame.h"
#include "lua/LuaEnv.h"

/// Starts the engine on empty package and data folders, and shuts it down and removes them at the end.
class ScratchRun {
public:
    static inline std::string folder;

    explicit ScratchRun(LaunchOptions::Device device) {
        const char* temporary = std::getenv("TMPDIR");
        folder = file::Join(temporary ? temporary : "/tmp", "morvane-XXXXXX");
        // The call replaces the X characters in place, so the paths below must be built after it.
        if (!mkdtemp(folder.data()))
            throw IoError("cannot create " + folder);
        Application::launch = {.packagePath = folder + "/package", .dataPath = folder + "/data", .device = device};
        file::CreateDirectories(Application::launch.packagePath);
        file::CreateDirectories(Application::launch.dataPath);
        // Writing to a closed socket then returns an error instead of ending the process.
        std::signal(SIGPIPE, SIG_IGN);
        static const frame::System closeLua(frame::Phase::Shutdown, "lua", &LuaEnv::CloseAll, INT32_MIN);
        frame::RunSystems(frame::Phase::Startup);
    }

    ~ScratchRun() {
        // Shutdown comes first, while the folders still exist.
        frame::Shutdown();
        file::RemoveAll(folder);
    }
};
