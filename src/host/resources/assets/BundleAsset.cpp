#include "host/resources/assets/BundleAsset.h"

#include "engine/assets/AssetBundle.h"
#include "host/resources/assets/Assets.h"
#include "host/resources/assets/Bundles.h"

namespace Tessik {
namespace {

enum LoadState { kWaitingForBundle, kRequestRunning, kFinished };

/// Whether `test` holds for the bundle or for one that it depends on.
template <class Test>
bool AnyBundle(const Ref<Bundle> bundle, Test test) {
    if (test(*bundle))
        return true;
    for (const Ref<Bundle>& dependency : bundle->dependencies) {
        if (dependency && test(*dependency))
            return true;
    }
    return false;
}

std::string BundleNameOf(const Asset& handle) {
    return Assets::GetBundleName(handle.assetPath.value_or("")).value_or("");
}

std::string FileNameOf(const Asset& handle) {
    return Assets::GetAssetName(handle.assetPath.value_or(""));
}

} // namespace

BundleAsset::BundleAsset(const std::string& path, Type type, bool additive) : Asset(path, type, additive) {}

void BundleAsset::OnLoad() {
    request = Bundles::Load(BundleNameOf(*this));
    if (const Ref<Bundle> bundle = request)
        asset = bundle->LoadAsset(FileNameOf(*this), assetType, isAdditive);
}

void BundleAsset::OnUnload() {
    if (const Ref<Bundle> bundle = std::exchange(request, nullptr))
        bundle->Release();
}

BundleAssetAsync::BundleAssetAsync(const std::string& path, Type type, bool additive)
    : BundleAsset(path, type, additive) {
    isAsyncMode = true;
}

bool BundleAssetAsync::isDone() {
    const Ref<Bundle> bundle = request;
    if (loadState == kFinished || !bundle || AnyBundle(bundle, [](Bundle& each) { return each.error().has_value(); }))
        return true;

    if (loadState == kWaitingForBundle) {
        if (AnyBundle(bundle, [](Bundle& each) { return !each.isDone(); }))
            return false;
        m_assetRequest = bundle->LoadAssetAsync(FileNameOf(*this), assetType, isAdditive);
        loadState = m_assetRequest ? kRequestRunning : kFinished;
        return loadState == kFinished;
    }

    if (m_assetRequest && !m_assetRequest->isDone())
        return false;
    if (const Ref<AssetBundleRequest> finished = Cast<AssetBundleRequest>(std::exchange(m_assetRequest, nullptr)))
        asset = finished->asset();
    loadState = kFinished;
    return true;
}

float BundleAssetAsync::progress() {
    return m_assetRequest ? m_assetRequest->progress() : loadState == kFinished ? 1.0f : 0.0f;
}

void BundleAssetAsync::FinishLoading() {
    if (const Ref<Bundle> bundle = request)
        bundle->FinishOpening();
    if (isDone())
        return;
    if (const Ref<LoadOperation> running = m_assetRequest) {
        running->Finish();
        isDone();
    }
}

bool BundleAssetAsync::IsFinal() const {
    return loadState == kFinished || !request;
}

void BundleAssetAsync::OnLoad() {
    request = Bundles::LoadAsync(BundleNameOf(*this));
}

void BundleAssetAsync::OnUnload() {
    m_assetRequest = nullptr;
    BundleAsset::OnUnload();
}

} // namespace Tessik
