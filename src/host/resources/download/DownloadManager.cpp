// The downloader's life cycle, its queue, its queries and the bundle hooks.
#include "host/resources/download/DownloadManager.h"

#include "core/File.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Number.h"
#include "engine/http/Reachability.h"
#include "engine/preferences/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "host/resources/assets/BundleWWW.h"
#include "host/resources/assets/Bundles.h"
#include "host/resources/download/internal/RetryDialog.h"
#include "host/resources/files/Utility.h"
#include "host/services/config/ConfigManager.h"

using ResInfo = ManifestTool::ResInfo;
using Tessik::BundleWWW;

namespace {

bool StoredIgnoreTip() {
    return PlayerPrefs::GetInt(std::string(DownloadManager::IgnoreDownloadNoRequiredTipKey)) == 1;
}

auto HasExactUrl(const std::string& url) {
    return [&url](const Ref<ResInfo>& entry) { return entry->URL == url; };
}

auto IsInStore(const std::string& url, bool isNetFile) {
    return [&url, isNetFile](const Ref<ResInfo>& entry) {
        return entry->IsNetFile == isNetFile && text::EqualsIgnoreCase(entry->URL, url);
    };
}

Ref<ResInfo> FindFirst(const std::deque<Ref<ResInfo>>& queue, auto matches) {
    const auto found = std::ranges::find_if(queue, matches);
    return found == queue.end() ? nullptr : *found;
}

} // namespace

void DownloadManager::Awake() {
    s_instance = this;
    m_ignoreDownloadNoRequiredTip = StoredIgnoreTip();
    BundleWWW::onApplyBegin += {this, &DownloadManager::OnRuntimeApplyBegin};
    BundleWWW::onDownloadBegin += {this, &DownloadManager::OnRuntimeDownloadBegin};
    BundleWWW::onDownloadEnd += {this, &DownloadManager::OnRuntimeDownloadEnd};
    // The downloader wakes with the boot object, before anything writes to the stores.
    try {
        file::RemoveLeftovers(Tessik::Utility::AssetBundlesPath());
    } catch (const IoError& error) {
        logging::Warning(error.what());
    }
}

void DownloadManager::Update() {
    if (const float now = Time::unscaledTime(); now - m_lastSpeedTime >= m_speedTimeUpdateInterval) {
        m_lastSpeedTime = now;
        UpdateSpeed();
    }
}

void DownloadManager::OnDestroy() {
    if (s_instance.Lock() == this)
        s_instance = nullptr;
    BundleWWW::onApplyBegin -= {this, &DownloadManager::OnRuntimeApplyBegin};
    BundleWWW::onDownloadBegin -= {this, &DownloadManager::OnRuntimeDownloadBegin};
    BundleWWW::onDownloadEnd -= {this, &DownloadManager::OnRuntimeDownloadEnd};
    AbortRun();
}

Ref<DownloadManager> DownloadManager::ins() {
    return s_instance.Lock();
}

bool DownloadManager::isWifiNetwork() {
    return Reachability::current() == NetworkReachability::ViaLocalAreaNetwork;
}

std::string DownloadManager::GetByteCountText(double count) {
    for (const auto& [unit, suffix] : {std::pair{GBSize, "GB"}, {MBSize, "MB"}, {KBSize, "KB"}}) {
        if (count > unit)
            return number::Format(count / unit, "0.##") + suffix;
    }
    return text::Format("{0}B", number::SaturateCast<int>(count));
}

void DownloadManager::ReInitAll() {
    AbortRun();
    ResetSpeed();
    m_curErrorDownloadCount = 0;
    m_totalByteCount = 0;
    m_totalRequiredByteCount = 0;
    m_completeByteCount = 0.0;
    m_downloadingByteCount = 0.0;
    m_lastSpeedTime = 0.0f;
    for (StoreRecord& store : m_stores)
        store.lastSaveTime = 0.0f;
    m_ignoreDownloadNoRequiredTip = StoredIgnoreTip();
    m_complete = nullptr;
    m_preDownloadCompleted = false;
}

void DownloadManager::AddNeedDownload(ResInfo& ri) {
    m_readydownLoadQueue.emplace_back(&ri);
}

bool DownloadManager::CheckContainsDownload() {
    UpdateTotalByteCount();
    return ContainsDownloadQueue() && !(m_onlyRequiredDownload && m_totalRequiredByteCount == 0);
}

void DownloadManager::UpdateTotalByteCount() {
    m_totalByteCount = 0;
    m_totalRequiredByteCount = 0;
    for (const Ref<ResInfo>& entry : std::deque(m_readydownLoadQueue)) {
        m_totalByteCount += entry->Size;
        m_totalRequiredByteCount += entry->IsRequired() ? entry->Size : 0;
    }
}

void DownloadManager::CallPreDownloadComplete() {
    m_preDownloadCompleted = true;
}

bool DownloadManager::ContainsDownloadQueue() const {
    return !m_readydownLoadQueue.empty();
}

bool DownloadManager::isFromStreaming() const {
    return m_isFromStreaming;
}

int64_t DownloadManager::totalByteCount() const {
    return m_totalByteCount;
}

int64_t DownloadManager::totalRequiredByteCount() const {
    return m_totalRequiredByteCount;
}

bool DownloadManager::ignoreDownloadNoRequiredTip() const {
    return m_ignoreDownloadNoRequiredTip;
}

void DownloadManager::set_ignoreDownloadNoRequiredTip(bool value) {
    if (std::exchange(m_ignoreDownloadNoRequiredTip, value) == value)
        return;
    PlayerPrefs::SetInt(std::string(IgnoreDownloadNoRequiredTipKey), value ? 1 : 0);
    PlayerPrefs::Save();
}

bool DownloadManager::onlyRequiredDownload() const {
    return m_onlyRequiredDownload;
}

void DownloadManager::set_onlyRequiredDownload(bool value) {
    m_onlyRequiredDownload = value;
}

bool DownloadManager::preDownloadCompleted() const {
    return m_preDownloadCompleted;
}

double DownloadManager::GetTotalDownloadedCount() const {
    return m_completeByteCount + m_downloadingByteCount;
}

double DownloadManager::GetSpeed() const {
    return m_speed;
}

std::string DownloadManager::GetSpeedText() const {
    return GetByteCountText(GetSpeed());
}

double DownloadManager::UpdateDownloadingCount() {
    double count = 0.0;
    for (const Ref<WebRequestDownloadItem>& item : m_downloadItems)
        count += static_cast<double>(item->GetCurrentLength());
    return m_downloadingByteCount = count;
}

Ref<ResInfo> DownloadManager::GetResInReadyDownload(const std::string& url) const {
    return FindFirst(m_readydownLoadQueue, HasExactUrl(url));
}

Ref<ResInfo> DownloadManager::GetPreNetFilesItem(const std::string& url) const {
    return FindFirst(m_readydownLoadQueue, IsInStore(url, true));
}

Ref<ResInfo> DownloadManager::GetPreResItem(const std::string& url) const {
    return FindFirst(m_readydownLoadQueue, IsInStore(url, false));
}

void DownloadManager::RemoveReadyDownloadQueue(const std::string& url) {
    const auto found = std::ranges::find_if(m_readydownLoadQueue, HasExactUrl(url));
    if (found == m_readydownLoadQueue.end())
        return;
    std::rotate(m_readydownLoadQueue.begin(), found, m_readydownLoadQueue.end());
    m_readydownLoadQueue.pop_front();
}

void DownloadManager::ClearAllReadyDownloads() {
    m_readydownLoadQueue.clear();
    m_downloadItems.Clear();
}

std::string DownloadManager::GetCurLBNetResUrl(int index) const {
    return m_isFromStreaming ? Tessik::Utility::AssetBundlesStreamingAssetsPath()
                             : ConfigManager::GetLBNetResUrl(index);
}

std::string DownloadManager::GetCurLBNetCfgUrl(int index) const {
    return m_isFromStreaming ? Tessik::Utility::ConfigsStreamingAssetsPath() : ConfigManager::GetLBNetCfgUrl(index);
}

bool DownloadManager::isLBUrlValid() const {
    return GetResourceLBCount() > 1;
}

int DownloadManager::GetResourceLBCount() const {
    return !m_isFromStreaming && ConfigManager::NetInstance ? ConfigManager::NetInstance->resourcePathCount() : 0;
}

void DownloadManager::OnRuntimeApplyBegin(const Ref<BundleWWW>& bundle) {
    if (isWifiNetwork() || ignoreNoWifiConfirm)
        bundle->Resume();
    else if (!m_preDownloadCompleted)
        PreRuntimeDownloadConfirm(bundle);
}

void DownloadManager::OnRuntimeDownloadBegin(const Ref<BundleWWW>&) {}

void DownloadManager::OnRuntimeDownloadEnd(const Ref<BundleWWW>& bundle) {
    if (!m_preDownloadCompleted)
        PreRuntimeDownloadFailed(bundle);
}

void DownloadManager::PreRuntimeDownloadConfirm(const Ref<BundleWWW>&) {
    ShowResumeDialog("Base_RuntimeDlNoWifiConfirmTip");
}

void DownloadManager::PreRuntimeDownloadFailed(const Ref<BundleWWW>& bundle) {
    switch (bundle->errorCode) {
    case BundleWWW::ErrorCode::SaveError:
        return ShowResumeDialog("Base_RuntimeDlSaveError");
    case BundleWWW::ErrorCode::NetworkError:
        return ShowResumeDialog("Base_RuntimeDlNetworkError");
    case BundleWWW::ErrorCode::Unknown:
        return ShowResumeDialog("Base_RuntimeDlUnknownError");
    default:
        return;
    }
}

void DownloadManager::ShowResumeDialog(const std::string& textKey) {
    if (const Ref<ModalPanel> dialog = download::ShowRetryDialog(textKey, {this, &DownloadManager::ResumeAllBundles}))
        dialog->CloseToggle().CloseTip();
}

void DownloadManager::ResumeAllBundles() {
    Tessik::Bundles::Resume();
}
