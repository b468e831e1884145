#pragma once

#include "host/resources/assets/Asset.h"

namespace Tessik {

/// Holds one reference a path, however often it is loaded. Callers never release a handle: on a change of scene they
/// mark everything, load what the next scene needs, and unload what is still marked.
class AssetsLoader {
public:
    static Ref<Asset> Load(const std::string& path, Type type, bool isAdditive = false);
    static Ref<Asset> LoadAsync(const std::string& path, Type type, bool isAdditive = false);

    template <class T>
    NATIVE_ONLY static Ref<Asset> Load(const std::string& path, bool isAdditive = false) {
        return Load(path, TypeOf<T>(), isAdditive);
    }
    template <class T>
    NATIVE_ONLY static Ref<Asset> LoadAsync(const std::string& path, bool isAdditive = false) {
        return LoadAsync(path, TypeOf<T>(), isAdditive);
    }

    static void ForceUnloadAsset(const std::string& path);
    /// False when the path was marked already.
    static bool PreUnloadAsset(const std::string& path);
    static void PreUnloadAllAssets();
    static void UnloadAllPreparedAssets();

private:
    static Ref<Asset> LoadInternal(const std::string& path, Type type, bool asyncMode, bool isAdditive);

    static inline Map<std::string, Ref<Asset>> _dynamicAssets;
    static inline HashSet<std::string> _preUnloadAssets;
};

} // namespace Tessik
