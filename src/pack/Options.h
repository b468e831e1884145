#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pack {

/// The command line. Paths are absolute.
struct Options {
    std::string content;
    std::string package;
    std::string key;
    /// Empty for a game that has no server.
    std::string server;
    /// Where the server folder is served; each ends with "/".
    std::vector<std::string> urls;
    std::optional<int> version;
    bool allInPackage = false;
};

/// Nothing after showing the help. Throws `ArgumentError` for a bad command line.
std::optional<Options> ParseOptions(int argc, char** argv);

} // namespace pack
