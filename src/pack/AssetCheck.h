#pragma once

#include <map>
#include <set>

#include "pack/Content.h"

namespace pack {

/// For each name, the names that it uses.
using References = std::map<std::string, std::set<std::string>>;

/// Imports every asset and built-in resource as the player would. What fails is a mistake. Gives the files under
/// "Assets" that each of `assetPaths` refers to.
References CheckAssets(const Content& content, const std::vector<std::string>& assetPaths);

} // namespace pack
