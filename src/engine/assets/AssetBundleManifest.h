#pragma once

#include "engine/scene/Object.h"

/// What there is to know about all the bundles of a store before any of them is opened.
class AssetBundleManifest final : public Object {
public:
    /// The name of its file in the bundle that is named after the platform.
    static constexpr std::string_view FileName = "AssetBundleManifest.bundles";

    /// What the file says about one bundle.
    struct Entry {
        /// 32 hexadecimal digits that change with the bundle's content.
        std::string hash;
        /// The bundles that its files refer to.
        List<std::string> dependencies;
        /// Its name is a base, a dot and a variant.
        bool variant = false;
    };

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    /// All zeros for an unknown bundle.
    std::string GetAssetBundleHash(const std::string& bundle) const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    /// Direct and indirect ones, each once, and never the bundle itself.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

    NATIVE_ONLY void Add(const std::string& bundle, const Entry& entry) { bundles.Set(bundle, entry); }

private:
    SERIALIZED Map<std::string, Entry> bundles;
};
