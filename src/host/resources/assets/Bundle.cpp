#include "host/resources/assets/Bundle.h"

#include "core/File.h"
#include "core/Number.h"
#include "engine/assets/AssetBundle.h"
#include "host/resources/assets/Assets.h"

namespace Tessik {
namespace {

LoadSceneMode SceneMode(bool isAdditive) {
    return isAdditive ? LoadSceneMode::Additive : LoadSceneMode::Single;
}

} // namespace

Bundle::Bundle(const std::string& url, const std::string& hash) {
    path = url;
    version = hash;
}

std::optional<std::string> Bundle::error() {
    return m_error;
}

void Bundle::set_error(const std::optional<std::string>& value) {
    m_error = value;
}

float Bundle::progress() {
    return 1.0f;
}

bool Bundle::isDone() {
    return true;
}

bool Bundle::paused() {
    return m_paused;
}

void Bundle::set_paused(bool value) {
    m_paused = value;
}

Ref<AssetBundle> Bundle::assetBundle() {
    return _assetBundle;
}

void Bundle::Resume() {
    set_paused(false);
}

void Bundle::Load() {
    OnLoad();
}

void Bundle::Unload() {
    OnUnload();
}

void Bundle::Retain() {
    references = number::WrappingAdd(references, 1);
}

void Bundle::Release() {
    references = number::WrappingSubtract(references, 1);
}

Ref<Object> Bundle::LoadAsset(const std::string& assetName, Type assetType, bool isAdditive) {
    const Ref<AssetBundle> bundle = error() ? nullptr : assetBundle();
    if (!bundle)
        return nullptr;
    if (!bundle->isSceneBundle())
        return bundle->LoadAsset(assetName, assetType);
    bundle->LoadScene(assetName.substr(0, assetName.find('.')), SceneMode(isAdditive));
    return nullptr;
}

Ref<LoadOperation> Bundle::LoadAssetAsync(const std::string& assetName, Type assetType, bool isAdditive) {
    const Ref<AssetBundle> bundle = error() ? nullptr : assetBundle();
    if (!bundle)
        return nullptr;
    if (!bundle->isSceneBundle())
        return bundle->LoadAssetAsync(assetName, assetType);
    return bundle->LoadSceneAsync(file::Stem(bundle->GetAllScenePaths().front()), SceneMode(isAdditive));
}

void Bundle::FinishOpening() {
    const auto finish = [](Bundle& bundle) {
        if (const Ref<AssetBundleCreateRequest> running = bundle.m_request) {
            running->Finish();
            bundle.isDone();
        }
    };
    for (const Ref<Bundle>& dependency : dependencies) {
        if (dependency)
            finish(*dependency);
    }
    finish(*this);
}

void Bundle::OnLoad() {
    OpenNow(path);
}

void Bundle::OnUnload() {
    if (const Ref<AssetBundleCreateRequest> running = std::exchange(m_request, nullptr))
        _assetBundle = running->assetBundle();
    if (const Ref<AssetBundle> open = std::exchange(_assetBundle, nullptr))
        open->Unload(true);
}

void Bundle::OpenNow(const std::string& file) {
    _assetBundle = AssetBundle::LoadFromFile(file, crc, Assets::GetBundleOffset(name));
    if (!_assetBundle)
        set_error(file + " LoadFromFile failed.");
}

void Bundle::BeginOpening(const std::string& file) {
    m_request = AssetBundle::LoadFromFileAsync(file, crc, Assets::GetBundleOffset(name));
}

bool Bundle::TakeOpened(const std::string& file) {
    if (m_request && m_request->isDone()) {
        _assetBundle = std::exchange(m_request, nullptr)->assetBundle();
        if (!_assetBundle)
            set_error(file + " LoadFromFileAsync falied.");
    }
    return !m_request;
}

BundleAsync::BundleAsync(const std::string& url, const std::string& hash) : Bundle(url, hash) {}

bool BundleAsync::MoveNext() {
    return !isDone();
}

Variant BundleAsync::Current() {
    return {};
}

void BundleAsync::Reset() {}

std::optional<std::string> BundleAsync::error() {
    TakeOpened(path);
    return Bundle::error();
}

void BundleAsync::set_error(const std::optional<std::string>& value) {
    Bundle::set_error(value);
}

bool BundleAsync::isDone() {
    return error() || !m_request;
}

Ref<AssetBundle> BundleAsync::assetBundle() {
    if (m_request)
        m_request->Finish();
    TakeOpened(path);
    return _assetBundle;
}

void BundleAsync::OnLoad() {
    BeginOpening(path);
}

} // namespace Tessik
