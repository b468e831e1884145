/*
 * Keeps one counted handle per path in two parallel lists sorted by path, and answers questions
 * about paths from the index read at initialization. A load finds or creates the handle and
 * retains it, while an unload only releases it. The sweep, run each frame, completes handles and
 * drops the unheld ones, then starts a clean-up of unused assets if it dropped any. Listeners and
 * unloading can call back into the loader, so list entries are copied or taken out before such
 * calls.
 */
#include "host/resources/assets/Assets.h"

#include "core/File.h"
#include "core/Log.h"
#include "core/Patch.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "host/resources/assets/BundleAsset.h"
#include "host/resources/assets/Bundles.h"
#include "host/resources/files/CompressUtil.h"
#include "host/resources/files/CryptoUtils.h"
#include "host/resources/files/Utility.h"
#include "host/services/config/ConfigManager.h"

namespace Tessik {
namespace {

bool Refuse(std::string_view warning) {
    logging::Warning(warning);
    return false;
}

/// Without a server configuration there is no server to fetch from.
std::string RemoteRoot() {
    return ConfigManager::LocalInstance && ConfigManager::NetInstance ? ConfigManager::GetNetResUrl() : "";
}

bool ReadIndex(Manifest& index, const Ref<Object>& stored) {
    const Ref<TextAsset> content = Cast<TextAsset>(stored);
    if (!content)
        return Refuse("assets manifest not exist.");
    // The stored index is encrypted over gzip over text, so the steps run in that order, after the
    // bytes are taken and before the asset is forgotten. A failed decompression hands the index an
    // empty text.
    Bytes bytes = content->bytes();
    Resources::UnloadAsset(content);
    if (!CryptoUtils::DecryptData(bytes))
        return Refuse("assets manifest decrypt failed.");
    return logging::Guarded([&] { index.Load(text::StripBom(CompressUtil::GZipDecompressText(bytes).value_or(""))); });
}

} // namespace

Map<std::string, Ref<Asset>> Assets::assets() const {
    Map<std::string, Ref<Asset>> copy;
    for (size_t position = 0; position < m_handles.size(); ++position)
        copy.Set(m_paths[position], m_handles[position]);
    return copy;
}

Array<std::string> Assets::allAssetNames() {
    return manifest->allAssets;
}

Array<std::string> Assets::allBundleNames() {
    return manifest->allBundles;
}

bool Assets::resourcesGCRunning() {
    return s_cleanUp && s_cleanUp->keepWaiting();
}

Ref<Assets> Assets::CheckInstance() {
    if (!instance) {
        const Ref<SceneObject> object = New<SceneObject>("Assets");
        DontDestroyOnLoad(*object);
        instance = object->AddComponent<Assets>();
    }
    return instance;
}

bool Assets::Initialize() {
    CheckInstance();
    return InitializeBundles();
}

bool Assets::ReInitialize() {
    CheckInstance();
    ForceUnloadAllAssets();
    StartAssetsGC();
    return InitializeBundles();
}

void Assets::InitializeAsync(const Action& onComplete) {
    const auto readIndex = [onComplete](const Ref<Bundle>& bundle) {
        // The result is not passed on: `onComplete` runs whether or not the index could be read.
        LoadManifest(bundle);
        onComplete();
    };
    CheckInstance()->StartCoroutine(Bundles::InitializeAsync(Utility::AssetBundlesPlatformPath(),
                                                             Utility::AssetBundlesStreamingAssetsPath(), readIndex));
}

bool Assets::InitializeBundles() {
    return Bundles::Initialize(Utility::AssetBundlesPlatformPath(), Utility::AssetBundlesStreamingAssetsPath(),
                               RemoteRoot()) &&
           LoadManifest(Bundles::Load(std::string(ManifestBundleName)));
}

bool Assets::LoadManifest(const Ref<Bundle>& bundle) {
    if (!bundle)
        return Refuse("assets manifest bundle not exist.");
    const bool read = ReadIndex(*manifest, bundle->LoadAsset(std::string(ManifestAssetName), TypeOf<TextAsset>()));
    // Balances the load of the bundle, on failure too; the index has been parsed into `manifest`
    // by now.
    bundle->Release();
    return read;
}

Ref<Asset> Assets::Load(const std::string& path, Type type, bool isAdditive) {
    return LoadInternal(path, type, false, isAdditive);
}

Ref<Asset> Assets::LoadAsync(const std::string& path, Type type, bool isAdditive) {
    return LoadInternal(path, type, true, isAdditive);
}

Ref<Asset> Assets::LoadInternal(const std::string& path, Type type, bool asyncMode, bool isAdditive) {
    const Ref<Assets> loader = CheckInstance();
    // The path alone is the key. `type` and `isAdditive` shape a new handle only; a live one comes
    // back as it was first made.
    Ref<Asset> handle = loader->Find(path);
    if (!handle) {
        handle = asyncMode ? Ref<Asset>(New<BundleAssetAsync>(path, type, isAdditive))
                           : New<BundleAsset>(path, type, isAdditive);
        // One position, taken before either insertion, serves both lists and keeps them aligned.
        // The handle is listed before it loads, so a request for the same path made during the
        // load finds it.
        const auto position = static_cast<ptrdiff_t>(loader->PositionOf(path));
        loader->m_paths.insert(loader->m_paths.begin() + position, path);
        loader->m_handles.insert(loader->m_handles.begin() + position, handle);
        handle->Load();
    } else if (!asyncMode) {
        // A blocking request may meet a handle that began as an asynchronous one, so its load is
        // brought to an end here.
        handle->FinishLoading();
    }
    handle->Retain();
    return handle;
}

void Assets::Unload(const Ref<Asset>& asset) {
    // Nothing is freed here. After two loads and one unload the count is 1 and the handle stays; a
    // second unload makes it 0 and the next sweep drops it, unless another load retains it first.
    if (asset)
        asset->Release();
}

void Assets::Unload(const std::string& path) {
    if (instance)
        Unload(instance->Find(path));
}

void Assets::ForceUnloadAllAssets() {
    if (instance)
        instance->DropAll();
    Bundles::ForceUnloadAllBundles();
}

void Assets::UnloadAllPausedAssets() {
    if (const Ref<Assets> loader = instance) {
        // Walks a copy, because `Drop` erases from the lists. The copy also keeps each handle and
        // path alive through the call.
        for (const auto& [path, handle] : loader->assets()) {
            const Ref<BundleAsset> backed = Cast<BundleAsset>(handle);
            if (backed && backed->request && backed->request->paused())
                loader.get()->Drop(path, *handle);
        }
    }
    Bundles::UnloadAllPausedBundles();
}

void Assets::StartAssetsGC() {
    if (!instance)
        return;
    // A clean-up still waiting is replaced, so drops in quick succession share one pass.
    instance->StopCoroutine(std::exchange(s_cleanUp, nullptr));
    s_cleanUp = instance->StartCoroutine(CollectUnused());
}

Routine Assets::CollectUnused() {
    // What scripts have let go of is freed at the end of this frame.
    co_yield nullptr;
    Resources::UnloadUnusedAssets();
}

bool Assets::ContainsAsset(const std::string& path) {
    return manifest->ContainsAsset(path);
}

std::optional<std::string> Assets::GetBundleName(const std::string& path) {
    return manifest->GetBundleName(path);
}

std::string Assets::GetAssetName(const std::string& path) {
    return file::Name(path);
}

int Assets::GetBundleOffset(const std::string& bundle) {
    return manifest->GetBundleOffset(bundle);
}

void Assets::Update() {
    Sweep();
}

// Both branches must test the same condition as `IsIdle`: a change there has to be repeated in the
// direct loop below.
size_t Assets::SkipIdle(const std::vector<Ref<Asset>>& handles, size_t position) {
    if (patch::slot<Asset, "IsIdle">.IsPatched()) {
        while (position < handles.size() && handles[position].get()->IsIdle())
            ++position;
        return position;
    }
    // `IsIdle` itself, without a call for each of the many handles that a sweep passes by.
    while (position < handles.size() && handles[position].get()->m_settled && handles[position].get()->references > 0)
        ++position;
    return position;
}

void Assets::Sweep() {
    bool removed = false;
    std::string path;
    for (size_t position = SkipIdle(m_handles, 0); position < m_handles.size();) {
        path = m_paths[position];
        const Ref<Asset> handle = m_handles[position];
        // The count is read after `Update`, since listeners may retain or release. A handle that
        // is still loading stays, even when nothing holds it.
        if (!handle->Update() && handle->references < 1) {
            Drop(path, *handle);
            removed = true;
        }
        // Listeners may have loaded and unloaded anything.
        position = SkipIdle(m_handles, std::ranges::upper_bound(m_paths, path) - m_paths.begin());
    }
    // One clean-up serves all the drops of this sweep.
    if (removed)
        StartAssetsGC();
    Bundles::Update();
}

size_t Assets::PositionOf(const std::string& path) const {
    return std::ranges::lower_bound(m_paths, path) - m_paths.begin();
}

Ref<Asset> Assets::Find(const std::string& path) const {
    const size_t position = PositionOf(path);
    // `PositionOf` also gives a place for an absent path, hence the check for the end and for
    // equality.
    return position < m_handles.size() && m_paths[position] == path ? m_handles[position] : nullptr;
}

void Assets::Drop(const std::string& path, Asset& handle) {
    // `path` must not refer into `m_paths`, and the caller must hold its own reference to the
    // handle, because the erasures below destroy the list's entries before the handle is unloaded.
    if (Find(path) != &handle)
        return;
    const auto position = static_cast<ptrdiff_t>(PositionOf(path));
    m_paths.erase(m_paths.begin() + position);
    m_handles.erase(m_handles.begin() + position);
    handle.Unload();
}

void Assets::OnDestroy() {
    DropAll();
}

void Assets::DropAll() {
    m_paths.clear();
    // Both lists are empty before the first `Unload`, so whatever that sets off sees a consistent,
    // empty loader. Counts are ignored: held handles are unloaded too.
    for (const Ref<Asset>& handle : std::exchange(m_handles, {}))
        handle->Unload();
}

} // namespace Tessik
