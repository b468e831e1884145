#pragma once

#include "host/resources/assets/Bundle.h"

class AssetBundleManifest;
class WebRequest;

namespace Tessik {

/// The registry of open bundles. It takes each from the local store, the package or the resource server, opens its
/// dependencies first, and closes those that nobody holds.
class Bundles {
public:
    /// Variant names, the preferred one first.
    static inline Array<std::string> activeVariants;
    READONLY static inline std::string dataPath;
    READONLY static inline std::string streamPath;
    READONLY static inline std::string remotePath;
    READONLY static inline Ref<AssetBundleManifest> manifest;
    READONLY static inline Map<std::string, Ref<Bundle>> bundles;

    /// Takes the local, the package and the remote root, and reads the manifest of all bundles.
    static bool Initialize(const std::string& path, const std::string& spath, const std::string& rpath);
    /// `onComplete` gets the bundle of the asset index; after a failure it is not called.
    static Routine InitializeAsync(std::string path, std::string spath, Delegate<void(Ref<Bundle>)> onComplete);

    /// With one more reference. Nothing for an empty name, and before the set-up.
    static Ref<Bundle> Load(const std::string& assetBundleName);
    static Ref<Bundle> LoadAsync(const std::string& assetBundleName);
    static void Unload(Bundle& bundle);

    static void Resume();
    static void ForceUnloadAllBundles();
    static void UnloadAllPausedBundles();
    /// The sweep, which `Assets` runs every frame.
    static void Update();

    static Array<std::string> GetAllDependencies(const std::string& bundle);
    static std::string GetDataPath();
    static std::string GetStreamPath();
    static std::string GetRemotePath();
    static bool IsRemoteUrl(std::string_view url);
    static bool IsHttpOrNetworkError(WebRequest& request);

private:
    static Ref<Bundle> LoadInternal(const std::string& assetBundleName, bool isManifest, bool asyncMode);
    static std::string RemapVariantName(const std::string& assetBundleName);
    static std::string GetRealBundleUrl(const std::string& name, Out<std::string> filePath);
};

} // namespace Tessik
