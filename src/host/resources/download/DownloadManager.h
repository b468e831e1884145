#pragma once

#include <deque>
#include <future>

#include "engine/scene/Behaviour.h"
#include "host/resources/download/WebRequestDownloadItem.h"

namespace Tessik {
class BundleWWW;
}

/// Fetches the queued manifest entries, from the mirrors or out of the package, and records each finished file in
/// the local manifest of its store. It also decides whether a bundle may be fetched while the game runs.
class DownloadManager : public Behaviour {
public:
    using ResInfo = ManifestTool::ResInfo;

    static constexpr int GBSize = 1 << 30;
    static constexpr int MBSize = 1 << 20;
    static constexpr int KBSize = 1 << 10;
    /// The preference behind `ignoreDownloadNoRequiredTip`.
    static constexpr std::string_view IgnoreDownloadNoRequiredTipKey = "IgnoreDownloadNoRequiredTipKey";

    /// How far the shown speed moves towards each sample.
    static inline float speedLerp = 0.5f;
    /// Unscaled seconds without a received byte after which a run is abandoned.
    static inline float freezeTimeout = 15.0f;
    /// The least unscaled seconds between two saves of a local manifest during a run.
    static inline float saveManifestInterval = 1.0f;
    /// Fetch bundles over mobile data without asking.
    static inline bool ignoreNoWifiConfirm = false;

    PROPERTY static Ref<DownloadManager> ins();
    PROPERTY static bool isWifiNetwork();
    /// "1.5KB", "1024KB", "3MB".
    static std::string GetByteCountText(double count);

    // Driving a run.

    /// Ends any run: stops this component's routines, aborts the downloads, saves the files recorded so far and
    /// empties the queue.
    void ReInitAll();
    void AddNeedDownload(ResInfo& ri);
    /// Recomputes the totals. False when the queue holds nothing that is wanted.
    bool CheckContainsDownload();
    /// Asks the player where that is due, and then runs. `isFromStreaming` selects the package as the source of
    /// this run; once it ends, or is abandoned, the mirrors are the source again. `complete` gets the flag.
    void StartDownload(const Delegate<void(bool)>& complete, bool isFromStreaming = false, int maxDownloadCount = 5);
    void DoStartDonwload();
    /// With `onlyRequired` the optional entries leave the queue and the totals.
    void DoStartDonwload(bool onlyRequired);
    /// Requeues the file, or abandons the run when the error budget is spent or nothing else is queued.
    void DoDownloadError(ResInfo& failedResInfo, const Ref<DownloadItem>& downloadItem);
    /// Abandons the run and offers to quit or to check the servers again.
    void RequestReDownload(const Ref<ResInfo>& failedResInfo = nullptr,
                           const Ref<DownloadItem>& downloadItem = nullptr);
    /// The start-up phase is over: from now on scripts decide about paused bundles.
    void CallPreDownloadComplete();

    // Queries.

    PROPERTY bool ContainsDownloadQueue() const;
    PROPERTY bool isFromStreaming() const;
    PROPERTY int64_t totalByteCount() const;
    PROPERTY int64_t totalRequiredByteCount() const;
    /// Skip the prompt when nothing required is queued.
    PROPERTY bool ignoreDownloadNoRequiredTip() const;
    PROPERTY void set_ignoreDownloadNoRequiredTip(bool value);
    PROPERTY bool onlyRequiredDownload() const;
    PROPERTY void set_onlyRequiredDownload(bool value);
    PROPERTY bool preDownloadCompleted() const;
    double GetTotalDownloadedCount() const;
    /// Bytes a second.
    double GetSpeed() const;
    std::string GetSpeedText() const;
    /// The bytes that the active downloads have received.
    double UpdateDownloadingCount();

    // The queue.

    Ref<ResInfo> GetResInReadyDownload(const std::string& url) const;
    /// These ignore case, and look at data files or at bundles only.
    Ref<ResInfo> GetPreNetFilesItem(const std::string& url) const;
    Ref<ResInfo> GetPreResItem(const std::string& url) const;
    /// The entries that followed the removed one then come first.
    void RemoveReadyDownloadQueue(const std::string& url);
    void ClearAllReadyDownloads();

    // The mirrors. In package mode the package is the only one.

    std::string GetCurLBNetResUrl(int index) const;
    std::string GetCurLBNetCfgUrl(int index) const;
    /// There are several.
    PROPERTY bool isLBUrlValid() const;
    int GetResourceLBCount() const;

    // Bundles that are fetched while the game runs.

    void OnRuntimeApplyBegin(const Ref<Tessik::BundleWWW>& bundle);
    void OnRuntimeDownloadBegin(const Ref<Tessik::BundleWWW>& bundle);
    void OnRuntimeDownloadEnd(const Ref<Tessik::BundleWWW>& bundle);
    void PreRuntimeDownloadConfirm(const Ref<Tessik::BundleWWW>& bundle);
    void PreRuntimeDownloadFailed(const Ref<Tessik::BundleWWW>& bundle);
    void ResumeAllBundles();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// What a run owes one local manifest.
    struct StoreRecord {
        bool isNetFiles = false;
        /// A file was recorded, and the final save has not been made.
        bool dirty = false;
        float lastSaveTime = 0.0f;
        std::shared_future<void> save;
    };

    void UpdateTotalByteCount();
    void CallOnComplete();
    void AskForAll();
    void AskForChoice();
    Routine RunDownloads();
    void StartNextItem();
    void OnItemComplete(const Ref<DownloadItem>& item, bool success);
    void RemoveItem(const Ref<DownloadItem>& item);
    void RecordFile(ResInfo& entry);
    void AbortRun();
    void ResetSpeed();
    void UpdateSpeed();
    void ShowResumeDialog(const std::string& textKey);

    static inline Weak<DownloadManager> s_instance;

    std::deque<Ref<ResInfo>> m_readydownLoadQueue;
    List<Ref<WebRequestDownloadItem>> m_downloadItems;
    int m_maxDownloadCount = 5;
    int m_maxErrorDownloadCount = 5;
    int m_curErrorDownloadCount = 0;
    /// A run was abandoned: from then on an all-required download starts without a prompt.
    bool m_isRetryDownload = false;
    bool m_isFromStreaming = false;
    bool m_ignoreDownloadNoRequiredTip = false;
    bool m_onlyRequiredDownload = false;
    bool m_preDownloadCompleted = false;
    Delegate<void(bool)> m_complete;
    std::array<StoreRecord, 2> m_stores = {StoreRecord{.isNetFiles = false}, StoreRecord{.isNetFiles = true}};

    int64_t m_totalByteCount = 0;
    int64_t m_totalRequiredByteCount = 0;
    double m_completeByteCount = 0.0;
    double m_downloadingByteCount = 0.0;

    /// These two count every received byte, those of failed attempts too: of the items that are no longer active,
    /// and of all items at the last sample that showed progress.
    double m_retiredByteCount = 0.0;
    double m_lastSpeedMarkDownloadByteCount = 0.0;
    double m_speed = 0.0;
    /// Unscaled times of the last speed sample, the last progress and the last look.
    float m_lastTime = 0.0f;
    float m_lastFreezeTime = 0.0f;
    float m_lastSpeedTime = 0.0f;
    float m_speedTimeUpdateInterval = 0.5f;
};
