#include "host/resources/assets/AssetsLoader.h"

#include "host/resources/assets/Assets.h"

namespace Tessik {
namespace {

void ReleaseCached(const Map<std::string, Ref<Asset>>& cache, const std::string& path) {
    const Ref<Asset> handle = cache.GetOr(path, nullptr);
    cache.Remove(path);
    if (handle)
        Assets::Unload(handle);
}

} // namespace

Ref<Asset> AssetsLoader::Load(const std::string& path, Type type, bool isAdditive) {
    return LoadInternal(path, type, false, isAdditive);
}

Ref<Asset> AssetsLoader::LoadAsync(const std::string& path, Type type, bool isAdditive) {
    return LoadInternal(path, type, true, isAdditive);
}

Ref<Asset> AssetsLoader::LoadInternal(const std::string& path, Type type, bool asyncMode, bool isAdditive) {
    Ref<Asset> handle = _dynamicAssets.GetOr(path, nullptr);
    // A handle that was unloaded by force has lost its path, and its asset with it.
    if (!handle || !handle->assetPath) {
        handle = asyncMode ? Assets::LoadAsync(path, type, isAdditive) : Assets::Load(path, type, isAdditive);
        // The cache holds one reference a path, even when that load has loaded the path again.
        ReleaseCached(_dynamicAssets, path);
        _dynamicAssets.Set(path, handle);
    } else if (!asyncMode) {
        handle->FinishLoading();
    }
    _preUnloadAssets.Remove(path);
    return handle;
}

void AssetsLoader::ForceUnloadAsset(const std::string& path) {
    ReleaseCached(_dynamicAssets, path);
    _preUnloadAssets.Remove(path);
}

bool AssetsLoader::PreUnloadAsset(const std::string& path) {
    return _preUnloadAssets.Add(path);
}

void AssetsLoader::PreUnloadAllAssets() {
    for (const auto& [path, handle] : _dynamicAssets)
        _preUnloadAssets.Add(path);
}

void AssetsLoader::UnloadAllPreparedAssets() {
    for (const std::string& path : _preUnloadAssets)
        ReleaseCached(_dynamicAssets, path);
    _preUnloadAssets.Clear();
}

} // namespace Tessik
