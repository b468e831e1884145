#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/json/JToken.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/TextureRegion.h"

namespace Toolkit {

/// A package's description as read, and the assets loaded for it.
class PackageContents {
public:
    Package::ResourceLoader loader;
    Ref<JObject> items;
    Ref<JObject> images;
    std::map<std::string, Ref<TextureRegion>, std::less<>> loadedImages;
    /// Each asset with what becomes of it when the package goes.
    std::vector<std::pair<Ref<Object>, DestroyMethod>> assets;
    std::map<std::string, Ref<Object>, std::less<>> assetsByFile;

    /// The item's description for the current branch; null when there is none.
    Ref<JObject> Item(std::string_view itemName) const;
    Ref<Object> LoadAsset(const std::string& resName, const std::string& extension, Type type);
};

} // namespace Toolkit
