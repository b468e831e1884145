// A download run: the prompt, the routine, the failures and the watchdog.
#include "host/resources/download/DownloadManager.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "host/resources/download/internal/RetryDialog.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/ManifestManager.h"

using download::Localized;
using links::DownloadProgress;
using ResInfo = ManifestTool::ResInfo;

namespace {

Ref<ManifestTool::QxManifest> LocalManifest(bool isNetFiles) {
    return isNetFiles ? ManifestManager::m_localCfgManifest : ManifestManager::m_localResManifest;
}

bool IsRunning(const std::shared_future<void>& save) {
    return save.valid() && save.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

/// A failure of the disk is logged and gives false.
bool TrySave(const auto& save) {
    try {
        save();
        return true;
    } catch (const IoError& error) {
        logging::Warning(error.what());
        return false;
    }
}

std::string SizeText(int64_t byteCount) {
    return DownloadManager::GetByteCountText(static_cast<double>(byteCount));
}

void RefreshPanel() {
    if (DownloadProgress* panel = DownloadProgress::Find())
        panel->UpdateCurDownloadInfo();
}

void RemovePanel() {
    if (DownloadProgress* panel = DownloadProgress::Find())
        panel->Remove();
}

} // namespace

void DownloadManager::StartDownload(const Delegate<void(bool)>& complete, bool isFromStreaming, int maxDownloadCount) {
    m_maxDownloadCount = std::max(maxDownloadCount, 1);
    m_isFromStreaming = isFromStreaming;
    m_complete = complete;
    m_curErrorDownloadCount = 0;
    ResetSpeed();
    if (!ContainsDownloadQueue())
        return CallOnComplete();

    const bool allRequired = m_totalByteCount == m_totalRequiredByteCount;
    const bool answered =
        allRequired ? m_isRetryDownload : m_totalRequiredByteCount <= 0 && m_ignoreDownloadNoRequiredTip;
    if (m_isFromStreaming || answered)
        DoStartDonwload();
    else if (allRequired)
        AskForAll();
    else
        AskForChoice();
}

void DownloadManager::CallOnComplete() {
    // The package is the source of one run only. Kept until the next run, the flag would point what follows a
    // copy-out, the fetch of the servers' manifests first, at the package again, and the remote check would compare
    // the package with itself and never download.
    const bool isFromStreaming = std::exchange(m_isFromStreaming, false);
    if (m_complete)
        m_complete(isFromStreaming);
}

void DownloadManager::AskForAll() {
    const std::string question =
        LanguageManager::Ins().GetStringFormat("Base_DownloadAllSizeTip", {SizeText(m_totalByteCount)});
    const auto start = [self = Weak(this)] { self->DoStartDonwload(); };
    if (const Ref<ModalPanel> dialog = ModalPanel::ShowOneBtn(question, Localized("Base_DownloadAllBtn"), start, true))
        dialog->OpenTip(Localized("Base_DownloadTip"));
}

void DownloadManager::AskForChoice() {
    const std::string question = LanguageManager::Ins().GetStringFormat(
        m_totalRequiredByteCount > 0 ? "Base_DownloadMulSizeTip" : "Base_DownloadMulSizeOnlyNoRequiredTip",
        {SizeText(m_totalByteCount), SizeText(m_totalRequiredByteCount)});
    const Ref<ModalPanel> dialog = ModalPanel::Show(
        question, Localized("Base_DownloadOnlyRequiredBtn"), Localized("Base_DownloadAllBtn"),
        [self = Weak(this)] { self->DoStartDonwload(true); }, [self = Weak(this)] { self->DoStartDonwload(); }, true);
    if (!dialog)
        return;
    dialog->OpenToggle({this, &DownloadManager::set_ignoreDownloadNoRequiredTip}, m_ignoreDownloadNoRequiredTip,
                       Localized("Base_DownloadMulSizeIgnoreTip"));
    dialog->OpenTip(Localized("Base_DownloadTip"));
}

void DownloadManager::DoStartDonwload() {
    DoStartDonwload(false);
}

void DownloadManager::DoStartDonwload(bool onlyRequired) {
    m_onlyRequiredDownload = onlyRequired;
    if (onlyRequired) {
        for (const Ref<ResInfo>& entry : std::exchange(m_readydownLoadQueue, {})) {
            if (entry->IsRequired())
                m_readydownLoadQueue.push_back(entry);
        }
        UpdateTotalByteCount();
    }
    StopAllCoroutines();
    StartCoroutine(RunDownloads());
}

Routine DownloadManager::RunDownloads() {
    UpdateDownloadingCount();
    if (DownloadProgress* panel = DownloadProgress::Find())
        panel->Show(*this);
    const float beginTime = Time::unscaledTime();

    const auto endOfFrame = New<WaitForEndOfFrame>();
    while (!m_readydownLoadQueue.empty() || !m_downloadItems.IsEmpty()) {
        if (!m_readydownLoadQueue.empty() && m_downloadItems.Count() < m_maxDownloadCount)
            StartNextItem();
        else
            co_yield endOfFrame;
    }
    UpdateDownloadingCount();
    RefreshPanel();

    for (StoreRecord& store : m_stores) {
        if (!store.dirty)
            continue;
        store.save = LocalManifest(store.isNetFiles)->SaveInBackground();
        while (IsRunning(store.save))
            co_yield endOfFrame;
        if (!TrySave([&] { store.save.get(); })) {
            RequestReDownload();
            co_return;
        }
        store.dirty = false;
    }

    co_yield nullptr;
    logging::Info(text::Format("下载总耗时：{0}s", Time::unscaledTime() - beginTime));
    RemovePanel();
    CallOnComplete();
    co_yield nullptr;
}

void DownloadManager::StartNextItem() {
    if (m_readydownLoadQueue.empty())
        return;
    const Ref<ResInfo> entry = m_readydownLoadQueue.front();
    m_readydownLoadQueue.pop_front();
    const std::string root =
        entry->IsNetFile ? Tessik::Utility::ConfigsPath() : Tessik::Utility::AssetBundlesPlatformPath();
    const auto item = New<WebRequestDownloadItem>(*entry, entry->URL, root + entry->URL);
    m_downloadItems.Add(item);
    item->StartDownload({this, &DownloadManager::OnItemComplete}, false, 0);
}

void DownloadManager::OnItemComplete(const Ref<DownloadItem>& item, bool success) {
    const Ref<ResInfo> entry = Cast<WebRequestDownloadItem>(item)->GetResInfo();
    item->Destroy();
    if (!success)
        return DoDownloadError(*entry, item);
    RemoveItem(item);
    m_completeByteCount += entry->Size;
    // An empty file brings no byte, and is progress all the same.
    if (entry->Size == 0)
        m_lastFreezeTime = Time::unscaledTime();
    RecordFile(*entry);
}

void DownloadManager::RemoveItem(const Ref<DownloadItem>& item) {
    const Ref<WebRequestDownloadItem> active = Cast<WebRequestDownloadItem>(item);
    if (!m_downloadItems.Remove(active))
        return;
    m_retiredByteCount += static_cast<double>(active->ReceivedByteCount());
    UpdateDownloadingCount();
}

void DownloadManager::RecordFile(ResInfo& entry) {
    const Ref<ManifestTool::QxManifest> manifest = LocalManifest(entry.IsNetFile);
    manifest->UpdateOrAddResInfo(entry);
    StoreRecord& store = m_stores[entry.IsNetFile];
    store.dirty = true;
    // Nobody asks how this save ends: the final one writes everything again, and its failure is reported.
    if (const float now = Time::unscaledTime();
        now - store.lastSaveTime >= saveManifestInterval && !IsRunning(store.save)) {
        store.save = manifest->SaveInBackground();
        store.lastSaveTime = now;
    }
}

void DownloadManager::DoDownloadError(ResInfo& failedResInfo, const Ref<DownloadItem>& downloadItem) {
    if (++m_curErrorDownloadCount >= m_maxErrorDownloadCount || !ContainsDownloadQueue())
        return RequestReDownload(&failedResInfo, downloadItem);
    logging::Warning(text::Format("下载失败重新加入队列:{0}", failedResInfo.URL));
    RemoveItem(downloadItem);
    AddNeedDownload(failedResInfo);
}

void DownloadManager::RequestReDownload(const Ref<ResInfo>&, const Ref<DownloadItem>&) {
    ReInitAll();
    m_isRetryDownload = true;
    // The retry checks the servers again.
    m_isFromStreaming = false;
    RemovePanel();
    download::ShowRetryDialog(download::kNetworkErrorTip, [] { links::Boot::Get().StartCheckRemote(true); });
}

void DownloadManager::AbortRun() {
    StopAllCoroutines();
    for (const Ref<WebRequestDownloadItem>& item : m_downloadItems)
        item->Destroy();
    ClearAllReadyDownloads();
    for (StoreRecord& store : m_stores) {
        if (const auto manifest = LocalManifest(store.isNetFiles); std::exchange(store.dirty, false) && manifest)
            TrySave([&] { manifest->SaveManifest(); });
    }
}

void DownloadManager::ResetSpeed() {
    m_retiredByteCount = 0.0;
    m_lastSpeedMarkDownloadByteCount = 0.0;
    m_speed = 0.0;
    m_lastTime = m_lastFreezeTime = Time::unscaledTime();
}

void DownloadManager::UpdateSpeed() {
    const float now = Time::unscaledTime();
    if (m_downloadItems.IsEmpty()) {
        m_lastFreezeTime = now;
        return;
    }
    UpdateDownloadingCount();
    double received = m_retiredByteCount;
    for (const Ref<WebRequestDownloadItem>& item : m_downloadItems)
        received += static_cast<double>(item->ReceivedByteCount());
    const double delta = received - std::exchange(m_lastSpeedMarkDownloadByteCount, received);
    const float elapsed = now - std::exchange(m_lastTime, now);

    if (delta > 0.0) {
        m_lastFreezeTime = now;
    } else if (now - m_lastFreezeTime >= freezeTimeout) {
        logging::Warning("0速超时，请求重新下载");
        return RequestReDownload();
    }
    const double sample = delta > 0.0 && elapsed > 0.0f ? delta / elapsed : 0.0;
    m_speed = Mathf::Lerp(static_cast<float>(m_speed), static_cast<float>(sample), speedLerp);
    RefreshPanel();
}
