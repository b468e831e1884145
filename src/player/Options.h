#pragma once

#include <optional>
#include <string>

#include "engine/scene/Application.h"

struct Options {
    LaunchOptions launch;
    std::optional<int> frames;
    std::string script;
    bool boot = true;
};

/// Nothing when only help was asked for. Throws `ArgumentError` with one line for a mistake.
std::optional<Options> ParseOptions(int argc, char** argv);
