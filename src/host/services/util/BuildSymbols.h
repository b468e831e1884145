#pragma once

#include <string_view>

/// What this program was built with, for scripts that must work with several builds.
class BuildSymbols {
public:
    /// Case matters. docs/configuration.md lists the symbols.
    static bool Contains(std::string_view symbol);
};
