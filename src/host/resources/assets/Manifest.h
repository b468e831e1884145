#pragma once

#include <string>

#include "core/Collections.h"

namespace Tessik {

/// The asset index: which bundle holds each asset path, and where a bundle's data starts in its file.
class Manifest final : public RefCounted {
public:
    READONLY Array<std::string> allAssets;
    READONLY Array<std::string> allBundles;

    /// Replaces the index. Throws `FormatError`, and keeps the old one, for an asset before the first bundle, a
    /// bundle named twice, and a bundle name that would leave the store.
    void Load(std::string_view text);

    bool ContainsAsset(const std::string& assetPath) const;
    bool ContainsBundle(const std::string& bundle) const;
    /// Logs an error for a path that the index lacks.
    std::optional<std::string> GetBundleName(const std::string& assetPath) const;
    int GetBundleOffset(const std::string& bundle) const;
    /// Absent for a bundle that the index lacks.
    Array<std::string> GetBundleAssets(const std::string& bundle) const;
};

} // namespace Tessik
