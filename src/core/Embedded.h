#pragma once

#include <optional>
#include <string_view>
#include <vector>

/// The files that `morvane_module(EMBED ...)` builds into the executable, by their path in the module's folder.
namespace embedded {

std::optional<std::string_view> Find(std::string_view name);

/// The names that begin with `prefix`, sorted.
std::vector<std::string_view> List(std::string_view prefix);

/// Generated code defines one for each file.
struct File {
    File(std::string_view name, std::string_view content);
};

} // namespace embedded
