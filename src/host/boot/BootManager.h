#pragma once

#include <deque>
#include <future>

#include "host/net/NetworkManager.h"
#include "host/resources/download/DownloadManager.h"
#include "host/services/config/ConfigManager.h"
#include "lua/LuaEnv.h"

class ModalPanel;

namespace Toolkit {
class Widget;
}

/// Starts the whole system, as a chain of steps each of which starts the next when it is over: the local
/// configuration, the boot UI and the logo, the Android host and the regional SDK, the server's configuration
/// through the gateways, the base patch script, the local stores brought up to date, and finally the script host
/// and the scripts' `StartGame`. Every failure on the way ends in a dialog that quits or retries. The one instance
/// lives across scene loads. Main thread only.
class BootManager : public Behaviour {
public:
    using ResInfo = ManifestTool::ResInfo;

    /// The version of the host code.
    static inline int CODE_VERSION = 1;
    /// Seconds.
    static inline int manifestDownloadTimeout = 15;
    /// Data files that the audit path downloads first.
    static inline HashSet<std::string> forceDownloadConfigPaths = {"Config/SensitiveWordsConfig.txt"};

    Ref<NetworkManager> netManager;
    Ref<DownloadManager> dlManager;
    /// The in-game log viewer, absent until first needed.
    Ref<SceneObject> goReporter;

    Ref<WebRequestDownloadItem> _remoteResManifestItem;
    Ref<WebRequestDownloadItem> _remoteCfgManifestItem;
    /// Remote manifests that arrived in this pass.
    int resourceInitialize = 0;
    /// The one network error dialog of both manifest requests and the forced items.
    Ref<ModalPanel> _manifestErrorTip;
    HashSet<Ref<ResInfo>> _preForceDownloadResSet;

    /// Absent before creation and after the instance is destroyed.
    PROPERTY static Ref<BootManager> ins();
    PROPERTY static bool containsForceDownload();

    /// The quit action of the boot's dialogs, the agreement panel and the adapters.
    static void DoQuitApplication();
    static std::string GetLocalPath();

    /// The chain from the server configuration on.
    void StartProcess();
    /// A remote check pass; with `reInitNet` the server configuration is fetched again first.
    void StartCheckRemote(bool reInitNet);
    /// The remote manifest fetch of a pass.
    void ResourceInitialize();
    /// Opens the server configuration's store page.
    void JumpAppStore();
    /// Applies the log-viewer switch of the configuration.
    void InitReporter();
    /// No text means the default tip; an empty one hides the line.
    void SetUIInitText(const std::optional<std::string>& text);
    void CreateUIManager();
    void CreateBootUI();
    void DestroyBootUI();
    void CreateBaseResFix();
    void DestroyBaseResFix();
    /// Shows the repair panel and starts a repair at once.
    void ForceStartFix();
    /// Places the widget, full size, inside the boot panel.
    void AddToBootUI(const Ref<Toolkit::Widget>& obj);
    /// Ends the start-up and hands over to the scripts two frames later.
    void StartCreateMain();

    /// False: the audit path is taken only when a patch replaces this.
    bool CheckPackageAuditVersion();
    void BeginAuditProcess();
    void AuditProcessEnd();
    void StartDownloadForceItem(WebRequestDownloadItem& item);
    void OnDownloadForceItemSuccess(ResInfo& entry);
    void ClearAuditForceItems();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The chain.
    void BeginInitOwnSDK();
    void BeginUserAgreement();
    void RequestServerConfig(const Action& onSuccess);
    void RequestServerConfigFrom(int gatewayIndex, const Action& onSuccess, const Action& retry);
    void CreateMain();

    // The base patch script.
    void StartCheckBaseHotfix(const Action& callback);
    void OnBaseHotfixReply(const std::string& url, const Ref<HttpEventArgs>& reply, const Action& callback);
    void InitBaseHotfix(const std::optional<std::string>& hotfixStr, const Action& callback);
    void ResetBaseHotfix();

    // The resource check.
    void BootProcess();
    void FillFullLocalAndStreamResFile();
    void FillFullLocalAndStreamCfgFile();
    void FixManifest(ManifestTool::QxManifest& package, ManifestTool::QxManifest& local);
    void BeginDecompressStreamCfgFile();
    void DecompressStreamCfgFile(const Action& next);
    void CompareLocalAndStreaming();
    bool CheckPackageUpdateVersion();
    void ShowJumpAppStore();
    void BeginReadyResAndCfg();
    void OnDownloadRemoteRes(const Ref<DownloadItem>& item, bool success);
    void OnDownloadRemoteCfg(const Ref<DownloadItem>& item, bool success);
    void OnDownloadRemoteManifest(const Ref<DownloadItem>& item, bool success, bool isNetFile);
    void CancelRemoteChecks();
    Routine RunRemoteChecks(int generation);
    /// Queues what the servers hold that the local store lacks, a slice a frame.
    Routine CompareLocalAndRemote(Ref<ManifestTool::QxManifest> local, Ref<ManifestTool::QxManifest> remote,
                                  Ref<ManifestTool::QxManifest> package);
    void OnReadyUpdateResOrCfg();
    void ShowManifestErrorTip(const Action& retry);
    void CloseManifestErrorTip();
    void BeginDownload(bool isFromStreaming);
    void EndDownload(bool isFromStreaming);
    void FillLocalHeadFromSource(ManifestTool::QxManifest& source, ManifestTool::QxManifest& local);
    void OnRestartCheckRemoteWithInitNet();
    void OnRestartCheckRemoteWithoutInitNet();

    static inline Weak<BootManager> s_ins;

    /// A servers' manifest that arrived, read by a worker, and waiting for its comparison.
    struct RemoteCheck {
        bool isNetFile = false;
        bool downloaded = false;
        std::future<Ref<ManifestTool::QxManifest>> manifest;
    };
    std::deque<RemoteCheck> m_remoteChecks;
    Ref<Coroutine> m_remoteCheckRoutine;
    /// Each resource initialisation starts a new one; the routines of an older one end.
    int m_remoteCheckGeneration = 0;

    Ref<LuaEnv> m_baseHotfixEnv;
    std::optional<std::string> _lastBaseHotfixUrl;
    std::optional<std::string> _lastBaseHotfixStr;
    /// The server configuration that came over verified TLS or from loopback, while it is the one in force.
    Ref<ConfigManager::NetConfig> m_trustedNetConfig;
};
