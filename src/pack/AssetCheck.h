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

/// The navigation data of the scene files among `assetPaths` that mark meshes for it, by the path of the file that
/// holds it: the scene's, with ".navmesh" for ".scene". A scene that fails to bake is a mistake.
std::map<std::string, Bytes> BakeNavigation(const Content& content, const std::vector<std::string>& assetPaths);

inline constexpr std::string_view kNavigationExtension = ".navmesh";

} // namespace pack
