#include "host/resources/assets/Bundles.h"

#include <climits>

#include "core/File.h"
#include "core/Log.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/http/WebRequest.h"
#include "host/resources/assets/BundleWWW.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/ManifestManager.h"
#include "host/services/config/ConfigManager.h"

namespace Tessik {
namespace {

/// Stands for the hash of the one bundle that the manifest cannot list: its own.
constexpr const char* kManifestHash = "01000000000000000000000000000000";

using NamedBundles = std::vector<std::pair<std::string, Ref<Bundle>>>;

bool Fail(std::string_view message) {
    logging::Error(message);
    return false;
}

bool ReportError(Bundle& bundle) {
    const std::optional<std::string> error = bundle.error();
    if (error)
        logging::Error("tessik: " + *error);
    return error.has_value();
}

Ref<AssetBundleManifest> ManifestOf(Bundle& bundle) {
    return Cast<AssetBundleManifest>(bundle.LoadAsset("AssetBundleManifest", TypeOf<AssetBundleManifest>()));
}

bool IsLoaded(const Ref<ManifestTool::QxManifest>& manifest) {
    return manifest && manifest->loadSuccess;
}

bool IsStandalone() {
    return ConfigManager::LocalInstance && ConfigManager::LocalInstance->Standalone;
}

std::string_view BaseOf(std::string_view name) {
    return name.substr(0, name.find('.'));
}

/// The bundles that `test` picks. It may run scripts, and those may open and close bundles.
template <class Test>
NamedBundles Select(Test test) {
    return Bundles::bundles.Pick([&](const Ref<Bundle>& bundle) { return bundle && test(*bundle); });
}

void Close(const NamedBundles& picked) {
    for (const auto& [name, bundle] : picked) {
        if (Bundles::bundles.GetOr(name, nullptr) != bundle)
            continue;
        Bundles::bundles.Remove(name);
        bundle->Unload();
        for (const Ref<Bundle>& dependency : bundle->dependencies) {
            if (dependency)
                dependency->Release();
        }
        bundle->dependencies.Clear();
    }
}

} // namespace

bool Bundles::Initialize(const std::string& path, const std::string& spath, const std::string& rpath) {
    activeVariants = Array<std::string>();
    dataPath = path;
    streamPath = spath;
    remotePath = rpath;

    const Ref<Bundle> bundle = LoadInternal(Utility::GetPlatformName(), true, false);
    if (!bundle)
        return Fail("LoadInternal(Utility.GetPlatformName(), true, false) request == null");
    if (ReportError(*bundle))
        return false;
    manifest = ManifestOf(*bundle);
    return manifest || Fail("LoadAsset<AssetBundleManifest> manifest == null");
}

Routine Bundles::InitializeAsync(std::string path, std::string spath, Delegate<void(Ref<Bundle>)> onComplete) {
    activeVariants = Array<std::string>();
    dataPath = path;
    streamPath = spath;

    const Ref<Bundle> platform = LoadInternal(Utility::GetPlatformName(), true, true);
    if (!platform || ReportError(*platform))
        co_return;
    co_yield platform;
    if (ReportError(*platform) || !(manifest = ManifestOf(*platform)))
        co_return;

    const Ref<Bundle> index = LoadAsync("manifest");
    co_yield index;
    if (index && !index->error())
        onComplete(index);
}

Ref<Bundle> Bundles::Load(const std::string& assetBundleName) {
    return LoadInternal(assetBundleName, false, false);
}

Ref<Bundle> Bundles::LoadAsync(const std::string& assetBundleName) {
    return LoadInternal(assetBundleName, false, true);
}

void Bundles::Unload(Bundle& bundle) {
    bundle.Release();
}

Ref<Bundle> Bundles::LoadInternal(const std::string& assetBundleName, bool isManifest, bool asyncMode) {
    if (assetBundleName.empty() || (!isManifest && !manifest))
        return nullptr;
    const std::string name = isManifest ? assetBundleName : RemapVariantName(assetBundleName);
    if (!file::IsSafeRelativePath(name)) {
        logging::Error("bundle name leaves the store:" + name);
        return nullptr;
    }
    if (const Ref<Bundle> open = bundles.GetOr(name, nullptr)) {
        if (!asyncMode)
            open->FinishOpening();
        open->Retain();
        return open;
    }

    std::string filePath;
    const std::string url = GetRealBundleUrl(name, filePath);
    const std::string hash = isManifest ? kManifestHash : manifest->GetAssetBundleHash(name);
    const Ref<Bundle> bundle = IsRemoteUrl(url) ? New<BundleWWW>(url, filePath, hash, asyncMode)
                               : asyncMode      ? New<BundleAsync>(url, hash)
                                                : New<Bundle>(url, hash);
    bundle->name = name;
    bundles.Set(name, bundle);
    for (const std::string& dependencyName : isManifest ? Array<std::string>() : GetAllDependencies(name)) {
        if (const Ref<Bundle> dependency = LoadInternal(dependencyName, false, asyncMode))
            bundle->dependencies.Add(dependency);
    }
    bundle->Load();
    bundle->Retain();
    return bundle;
}

std::string Bundles::RemapVariantName(const std::string& assetBundleName) {
    constexpr int kInactiveRank = INT_MAX - 1;
    std::string best = assetBundleName;
    int bestRank = INT_MAX;
    for (const std::string& candidate : manifest->GetAllAssetBundlesWithVariant()) {
        const std::string_view base = BaseOf(candidate);
        if (base != BaseOf(assetBundleName) || base.size() == candidate.size())
            continue;
        const int position = activeVariants ? activeVariants.IndexOf(candidate.substr(base.size() + 1)) : -1;
        if (const int rank = position < 0 ? kInactiveRank : position; rank < bestRank) {
            best = candidate;
            bestRank = rank;
        }
    }
    if (bestRank == kInactiveRank)
        logging::Warning("Ambigious asset bundle variant chosen because there was no matching active variant: " + best);
    return best;
}

std::string Bundles::GetRealBundleUrl(const std::string& name, Out<std::string> filePath) {
    filePath = dataPath + name;
    if (file::IsFile(filePath))
        return filePath;

    const Ref<ManifestTool::QxManifest> package = ManifestManager::m_streamResManifest;
    const Ref<ManifestTool::QxManifest> remote = ManifestManager::m_remoteResManifest;
    if (IsLoaded(package) && package->ContainsRes(name)) {
        const bool outdated = !IsStandalone() && IsLoaded(remote) && package->CheckResDirty(remote->GetResInfo(name));
        return (outdated ? remotePath : streamPath) + name;
    }
    return IsLoaded(remote) && remote->ContainsRes(name) ? remotePath + name : filePath;
}

void Bundles::Resume() {
    for (const auto& [name, bundle] : Select([](Bundle&) { return true; }))
        bundle->Resume();
}

void Bundles::ForceUnloadAllBundles() {
    Close(Select([](Bundle&) { return true; }));
    bundles.Clear();
}

void Bundles::UnloadAllPausedBundles() {
    Close(Select([](Bundle& bundle) { return bundle.paused(); }));
}

void Bundles::Update() {
    NamedBundles unused = Select([](Bundle& bundle) { return bundle.isDone() && bundle.references <= 0; });
    // A hook that ran during the walk may have taken one up again.
    std::erase_if(unused, [](const auto& entry) { return entry.second->references > 0; });
    Close(unused);
}

Array<std::string> Bundles::GetAllDependencies(const std::string& bundle) {
    return Array<std::string>(manifest->GetAllDependencies(bundle));
}

std::string Bundles::GetDataPath() {
    return dataPath;
}

std::string Bundles::GetStreamPath() {
    return streamPath;
}

std::string Bundles::GetRemotePath() {
    return remotePath;
}

bool Bundles::IsRemoteUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://") || url.starts_with("file://") ||
           url.starts_with("ftp://");
}

bool Bundles::IsHttpOrNetworkError(WebRequest& request) {
    return request.isHttpError() || request.isNetworkError();
}

} // namespace Tessik
