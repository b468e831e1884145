#include "host/resources/assets/Manifest.h"

#include <unordered_map>

#include "core/File.h"
#include "core/Log.h"
#include "core/Number.h"
#include "core/Text.h"

namespace Tessik {
namespace {

struct IndexedBundle {
    int offset = 0;
    std::vector<std::string> assets;
};

struct Index {
    std::unordered_map<std::string, std::string> bundleOfAsset;
    std::unordered_map<std::string, IndexedBundle> bundles;
    std::vector<std::string> assetOrder;
    std::vector<std::string> bundleOrder;

    void AddBundle(const std::string& line) {
        const std::vector<std::string> parts = text::Split(line, ':');
        if (!file::IsSafeRelativePath(parts[0]))
            throw FormatError("the asset index names a bundle outside the store: " + parts[0]);
        if (!bundles.try_emplace(parts[0], IndexedBundle{number::TryParse<int>(parts[1]).value_or(0), {}}).second)
            throw FormatError("the asset index names a bundle twice: " + parts[0]);
        bundleOrder.push_back(parts[0]);
    }

    void AddAsset(const std::string& line) {
        const std::string path = line.substr(std::min(line.find_first_not_of('\t'), line.size()));
        if (bundleOrder.empty())
            throw FormatError("the asset index has an asset before the first bundle: " + path);
        bundleOfAsset[path] = bundleOrder.back();
        bundles[bundleOrder.back()].assets.push_back(path);
        assetOrder.push_back(path);
    }
};

/// Shared by all instances.
Index g_index;

} // namespace

void Manifest::Load(std::string_view text) {
    Index index;
    for (const std::string& line : text::Split(text::Replace(text, "\r", "\n"), '\n', text::EmptyParts::Drop)) {
        if (line.find(':') != text::npos)
            index.AddBundle(line);
        else
            index.AddAsset(line);
    }
    allAssets = Array<std::string>(std::move(index.assetOrder));
    allBundles = Array<std::string>(std::move(index.bundleOrder));
    g_index = std::move(index);
}

bool Manifest::ContainsAsset(const std::string& assetPath) const {
    return g_index.bundleOfAsset.contains(assetPath);
}

bool Manifest::ContainsBundle(const std::string& bundle) const {
    return g_index.bundles.contains(bundle);
}

std::optional<std::string> Manifest::GetBundleName(const std::string& assetPath) const {
    if (const auto found = g_index.bundleOfAsset.find(assetPath); found != g_index.bundleOfAsset.end())
        return found->second;
    logging::Error("no bundle exist contains:" + assetPath);
    return std::nullopt;
}

int Manifest::GetBundleOffset(const std::string& bundle) const {
    const auto found = g_index.bundles.find(bundle);
    return found == g_index.bundles.end() ? 0 : found->second.offset;
}

Array<std::string> Manifest::GetBundleAssets(const std::string& bundle) const {
    const auto found = g_index.bundles.find(bundle);
    return found == g_index.bundles.end() ? nullptr : Array<std::string>(found->second.assets);
}

} // namespace Tessik
