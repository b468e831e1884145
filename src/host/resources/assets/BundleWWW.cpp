#include "host/resources/assets/BundleWWW.h"

#include "core/Log.h"
#include "engine/assets/AssetBundle.h"
#include "engine/http/WebRequest.h"
#include "host/resources/assets/Bundles.h"
#include "host/resources/manifest/ManifestManager.h"

namespace Tessik {
namespace {

/// Seconds without a received byte after which a fetch fails; a synchronous one blocks the game meanwhile.
constexpr int kStallSeconds = 15;

Ref<ManifestTool::ResInfo> ServerEntry(const std::string& name) {
    const Ref<ManifestTool::QxManifest> remote = ManifestManager::m_remoteResManifest;
    return remote && remote->loadSuccess ? remote->GetResInfo(name) : nullptr;
}

} // namespace

BundleWWW::BundleWWW(const std::string& url, const std::string& localPath, const std::string& hash, bool async)
    : Bundle(url, hash) {
    filePath = localPath;
    asyncModule = async;
}

bool BundleWWW::MoveNext() {
    return !isDone();
}

Variant BundleWWW::Current() {
    return {};
}

void BundleWWW::Reset() {}

bool BundleWWW::isDone() {
    if (paused())
        return false;
    if (_assetBundle)
        return true;
    if (webRequest && webRequest->isDone())
        CompleteDownload();
    if (m_request && TakeOpened(filePath))
        _loadComplete = true;
    return _loadComplete;
}

void BundleWWW::Resume() {
    if (paused())
        BeginDownload();
}

void BundleWWW::CloseWebRequest() {
    if (const Ref<WebRequest> request = std::exchange(webRequest, nullptr))
        request->Abort();
}

void BundleWWW::OnLoad() {
    if (!asyncModule) {
        BeginDownload();
        return;
    }
    set_paused(true);
    logging::Guarded([this] { onApplyBegin(this); });
}

void BundleWWW::OnUnload() {
    CloseWebRequest();
    Bundle::OnUnload();
}

void BundleWWW::BeginDownload() {
    CloseWebRequest();
    Bundle::OnUnload();
    set_paused(false);
    _loadComplete = false;
    errorCode = ErrorCode::Unknown;
    set_error(std::nullopt);
    logging::Guarded([this] { onDownloadBegin(this); });

    const Ref<ManifestTool::ResInfo> entry = ServerEntry(name);
    const Ref<WebRequest> request = webRequest = New<WebRequest>(path);
    request->stallTimeout = kStallSeconds;
    request->SaveTo(filePath, entry ? std::optional(http::ExpectedContent{entry->Size, entry->MD5}) : std::nullopt);
    request->Send();
    if (!asyncModule) {
        request->Wait();
        CompleteDownload();
    }
}

void BundleWWW::CompleteDownload() {
    const auto fail = [this](ErrorCode code, const std::string& reason) {
        errorCode = code;
        set_error(reason);
    };
    errorCode = ErrorCode::Success;
    set_error(std::nullopt);
    if (const Ref<WebRequest> request = webRequest; !request) {
        fail(ErrorCode::Unknown, "null webRequest");
    } else if (request->isSaveError() || Bundles::IsHttpOrNetworkError(*request)) {
        fail(request->isSaveError() ? ErrorCode::SaveError : ErrorCode::NetworkError, request->error().value_or(""));
    } else {
        try {
            SaveBundle();
        } catch (const Error& error) {
            fail(ErrorCode::SaveError, error.what());
        }
    }
    CloseWebRequest();

    if (error()) {
        set_paused(true);
    } else if (asyncModule) {
        BeginOpening(filePath);
    } else {
        OpenNow(filePath);
        _loadComplete = true;
    }
    logging::Guarded([this] { onDownloadEnd(this); });
}

/// The request has put the checked file in place; what remains is its entry in the local manifest.
void BundleWWW::SaveBundle() {
    const Ref<ManifestTool::ResInfo> entry = ServerEntry(name);
    const Ref<ManifestTool::QxManifest> local = ManifestManager::m_localResManifest;
    if (entry && local && !local->ContainsRes(name))
        local->AddAndSaveResInfo(*entry);
}

} // namespace Tessik
