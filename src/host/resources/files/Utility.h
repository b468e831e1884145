#pragma once

#include <string>

#include "core/Markers.h"

namespace Tessik {

/// The roots of the two local stores and of their copies in the package. Each ends with "/".
class Utility {
public:
    /// Whether data files are copied out of the package before they are read.
    PROPERTY static bool IsConfigsStreamingDecompress();

    PROPERTY static std::string AssetBundlesPath();
    /// The local bundle store.
    PROPERTY static std::string AssetBundlesPlatformPath();
    /// The package's bundle store.
    PROPERTY static std::string AssetBundlesStreamingAssetsPath();
    PROPERTY static std::string AssetBundlesStreamingPath();
    /// The local data-file store.
    PROPERTY static std::string ConfigsPath();
    /// The package's data-file store.
    PROPERTY static std::string ConfigsStreamingAssetsPath();

    /// Always true; a write is ignored.
    PROPERTY static bool ActiveBundleMode();
    PROPERTY static void set_ActiveBundleMode(bool value);
    /// Always false; a write is ignored.
    PROPERTY static bool EditorStandaloneMode();
    PROPERTY static void set_EditorStandaloneMode(bool value);

    /// The `platform` setting.
    static std::string GetPlatformName();
};

} // namespace Tessik
