/*
 * Fills a manifest from the JSON of a ".bundles" file and answers questions about it from the map
 * of entries. An unknown bundle never throws: its lists come back empty, and GetAllDependencies is
 * built on that.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <unordered_set>

#include "core/json/JsonMapper.h"
#include "engine/assets/Importer.h"

namespace {

Ref<Object> ImportManifest(assets::Import& import) {
    const Ref<AssetBundleManifest> manifest = New<AssetBundleManifest>();
    JsonMapper().Fill(*manifest, *JObject::Parse(AsText(import.bytes)));
    return manifest;
}

const assets::Importer kManifests({".bundles"}, typeInfoOf<AssetBundleManifest>, &ImportManifest);

} // namespace

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    bundles.ForEach([&](const std::string& bundle, const Entry&) { names.push_back(bundle); });
    return names;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> names;
    bundles.ForEach([&](const std::string& bundle, const Entry& entry) {
        if (entry.variant)
            names.push_back(bundle);
    });
    return names;
}

std::string AssetBundleManifest::GetAssetBundleHash(const std::string& bundle) const {
    const Entry* entry = bundles.Find(bundle);
    return entry ? entry->hash : std::string(32, '0');
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const {
    const Entry* entry = bundles.Find(bundle);
    return entry && entry->dependencies ? entry->dependencies.items() : std::vector<std::string>();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
    std::vector<std::string> reached{bundle};
    // Starting with the bundle itself in the set keeps it out of the result and lets circular
    // dependencies end.
    std::unordered_set<std::string> seen{bundle};
    // Breadth first: if A needs B and C, and B needs C and D, `reached` grows to A, B, C, D and
    // the result is B, C, D.
    for (size_t next = 0; next < reached.size(); ++next) {
        // The loop runs over a returned copy, so `reached` may reallocate inside it.
        for (const std::string& dependency : GetDirectDependencies(reached[next])) {
            if (seen.insert(dependency).second)
                reached.push_back(dependency);
        }
    }
    return {reached.begin() + 1, reached.end()};
}
