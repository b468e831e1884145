#pragma once

#include "engine/scene/Behaviour.h"
#include "host/resources/assets/Asset.h"
#include "host/resources/assets/Manifest.h"

namespace Tessik {

class Bundle;

/// Loads assets by their project path, and frees them and their bundles in the first frame after their last release.
class Assets final : public Behaviour {
public:
    /// The bundle that holds the asset index, and the index's name in it.
    static constexpr std::string_view ManifestBundleName = "manifest.ab";
    static constexpr std::string_view ManifestAssetName = "Manifest.bytes";

    READONLY static inline Ref<Assets> instance;
    READONLY static inline Ref<Manifest> manifest = New<Manifest>();

    /// A copy of the live handles, sorted by path.
    PROPERTY Map<std::string, Ref<Asset>> assets() const;
    PROPERTY static Array<std::string> allAssetNames();
    PROPERTY static Array<std::string> allBundleNames();
    PROPERTY static bool resourcesGCRunning();

    /// Sets up the bundle registry and reads the index.
    static bool Initialize();
    /// The same, after dropping every handle and bundle.
    static bool ReInitialize();
    static void InitializeAsync(const Action& onComplete);

    /// Always gives a handle, with one more reference; its `asset` is absent when the load failed.
    static Ref<Asset> Load(const std::string& path, Type type, bool isAdditive = false);
    static Ref<Asset> LoadAsync(const std::string& path, Type type, bool isAdditive = false);

    template <class T>
    NATIVE_ONLY static Ref<Asset> Load(const std::string& path) {
        return Load(path, TypeOf<T>(), false);
    }
    template <class T>
    NATIVE_ONLY static Ref<Asset> LoadAsync(const std::string& path) {
        return LoadAsync(path, TypeOf<T>(), false);
    }

    static void Unload(const Ref<Asset>& asset);
    static void Unload(const std::string& path);
    static void ForceUnloadAllAssets();
    /// Drops the handles whose bundle waits for permission to be fetched.
    static void UnloadAllPausedAssets();
    /// Frees, over the next frames, the loaded assets that nothing refers to.
    static void StartAssetsGC();

    static bool ContainsAsset(const std::string& path);
    static std::optional<std::string> GetBundleName(const std::string& path);
    static std::string GetAssetName(const std::string& path);
    static int GetBundleOffset(const std::string& bundle);

    /// Completes the handles that are done, drops those that nothing holds, and sweeps the bundles. Idle handles
    /// cost a look each, and nothing is allocated for them.
    void Sweep();

protected:
    /// Runs the sweep.
    void Update() override;
    void OnDestroy() override;

private:
    static Ref<Assets> CheckInstance();
    static bool InitializeBundles();
    static bool LoadManifest(const Ref<Bundle>& bundle);
    static Ref<Asset> LoadInternal(const std::string& path, Type type, bool asyncMode, bool isAdditive);
    static Routine CollectUnused();

    /// Where `path` stands in `m_paths`, or would.
    size_t PositionOf(const std::string& path) const;
    Ref<Asset> Find(const std::string& path) const;
    /// Forgets and unloads the handle, unless the path has got another meanwhile.
    void Drop(const std::string& path, Asset& handle);
    void DropAll();
    /// The first handle from `position` on that is not idle, or the end.
    NO_PATCH("a step of the sweep, which asks once for all the handles whether `IsIdle` is patched")
    static size_t SkipIdle(const std::vector<Ref<Asset>>& handles, size_t position);

    static inline Ref<Coroutine> s_cleanUp;

    /// Sorted, and the handle of each. The sweep looks at the handles alone.
    std::vector<std::string> m_paths;
    std::vector<Ref<Asset>> m_handles;
};

} // namespace Tessik
