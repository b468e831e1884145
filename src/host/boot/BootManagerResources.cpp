#include "core/File.h"
#include "core/Log.h"
#include "engine/android/PlatformServices.h"
#include "host/boot/BootManager.h"
#include "host/boot/internal/BootText.h"
#include "host/platform/SdkManager.h"
#include "host/resources/assets/Assets.h"
#include "host/resources/files/FileTool.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/ManifestComparison.h"
#include "host/resources/manifest/ManifestManager.h"
#include "host/services/config/ConfigManager.h"
#include "host/ui/dialogs/ModalPanel.h"
#include "host/ui/language/LanguageManager.h"

// The middle of the boot: from the first accepted server configuration to `StartCreateMain`.

namespace {

using QxManifest = ManifestTool::QxManifest;
using MM = ManifestManager;

constexpr const char* kManifestFile = "Manifest.txt";
constexpr const char* kRemoteManifest = "Manifest";
constexpr int kMaxDownloads = 5;

using boottext::Localized;
using boottext::Log;

bool Loaded(const Ref<QxManifest>& manifest) {
    return manifest && manifest->loadSuccess;
}

bool InitializeAssets() {
    if (Tessik::Assets::Initialize())
        return true;
    logging::Error("Assets.Initialize Error");
    return false;
}

/// Replaces a local manifest that did not load with an empty one of its store, saved at its path.
Ref<QxManifest> EmptyManifest(const std::string& path, bool isNetFile) {
    auto manifest = New<QxManifest>();
    manifest->fullPath = path;
    manifest->CreateSimple();
    manifest->SaveManifest();
    return MM::LoadManifest(path, isNetFile);
}

std::string LocalCfgPath() {
    return Tessik::Utility::ConfigsPath() + kManifestFile;
}

std::string LocalResPath() {
    return Tessik::Utility::AssetBundlesPlatformPath() + kManifestFile;
}

} // namespace

void BootManager::BootProcess() {
    MM::m_localCfgManifest = MM::LoadManifest(LocalCfgPath(), true);
    MM::m_streamCfgManifest =
        MM::LoadManifestFromStream(Tessik::Utility::ConfigsStreamingAssetsPath() + kManifestFile, true);
    MM::m_localResManifest = MM::LoadManifest(LocalResPath(), false);
    MM::m_streamResManifest =
        MM::LoadManifestFromStream(Tessik::Utility::AssetBundlesStreamingAssetsPath() + kManifestFile, false);
    if (!Tessik::Utility::ActiveBundleMode()) {
        Log("EditorMode");
        if (InitializeAssets())
            StartCreateMain();
        return;
    }
    Log("ActiveBundleMode");
    FillFullLocalAndStreamResFile();
    if (Tessik::Utility::IsConfigsStreamingDecompress()) {
        BeginDecompressStreamCfgFile();
        return;
    }
    FillFullLocalAndStreamCfgFile();
    StartCheckRemote(false);
}

namespace {

/// Brings one store's local manifest up to the package's; gives the local manifest in force afterwards.
Ref<QxManifest> FillFromPackage(BootManager& boot, const Ref<QxManifest>& local, const Ref<QxManifest>& package,
                                const std::string& localPath, bool isNetFile,
                                void (BootManager::*fix)(QxManifest&, QxManifest&)) {
    if (!Loaded(package))
        return local;
    Ref<QxManifest> result = local;
    if (!Loaded(local)) {
        FileTool::CreateDirectory(localPath, true);
        FileTool::CreateFile(localPath, package->ToByte());
        result = MM::LoadManifest(localPath, isNetFile);
    }
    if (ManifestTool::ResHead::VersionCompare(result->head, package->head) < 0)
        (boot.*fix)(*package, *result);
    return result;
}

} // namespace

void BootManager::FillFullLocalAndStreamResFile() {
    MM::m_localResManifest = FillFromPackage(*this, MM::m_localResManifest, MM::m_streamResManifest, LocalResPath(),
                                             false, &BootManager::FixManifest);
}

void BootManager::FillFullLocalAndStreamCfgFile() {
    MM::m_localCfgManifest = FillFromPackage(*this, MM::m_localCfgManifest, MM::m_streamCfgManifest, LocalCfgPath(),
                                             true, &BootManager::FixManifest);
}

void BootManager::FixManifest(QxManifest& package, QxManifest& local) {
    local.UpdateResInfo(package);
    local.DelNoExitFileInManifest(package);
    FillLocalHeadFromSource(package, local);
}

void BootManager::FillLocalHeadFromSource(QxManifest& source, QxManifest& local) {
    local.head->Commit = source.head->Commit;
    local.head->Date = source.head->Date;
    local.head->Version = source.head->Version;
    local.head->Count = source.head->Count;
    local.SaveManifest();
}

void BootManager::BeginDecompressStreamCfgFile() {
    const Ref<ConfigManager::LocalConfig> local = ConfigManager::LocalInstance;
    if ((local && local->Standalone) || !CheckPackageUpdateVersion()) {
        const Ref<BootManager> self = this;
        DecompressStreamCfgFile([self] { self->StartCheckRemote(false); });
    }
}

void BootManager::DecompressStreamCfgFile(const Action& next) {
    const Ref<QxManifest> local = MM::m_localCfgManifest;
    const Ref<QxManifest> package = MM::m_streamCfgManifest;
    const bool needed =
        Loaded(package) && (!Loaded(local) || ManifestTool::ResHead::VersionCompare(local->head, package->head) < 0);
    if (!needed) {
        if (next)
            next();
        return;
    }
    logging::Info("DecompressStreamCfgFile");
    dlManager->ReInitAll();
    if (!Loaded(local))
        MM::m_localCfgManifest = EmptyManifest(LocalCfgPath(), true);
    CompareLocalAndStreaming();
    BeginDownload(true);
}

void BootManager::CompareLocalAndStreaming() {
    const List<Ref<ResInfo>> missing = MM::m_localCfgManifest->CompareStreaming(*MM::m_streamCfgManifest);
    for (const Ref<ResInfo>& entry : missing.items())
        dlManager->AddNeedDownload(*entry);
}

bool BootManager::CheckPackageUpdateVersion() {
    if (!ConfigManager::NeedUpdatePackage())
        return false;
    ShowJumpAppStore();
    return true;
}

void BootManager::ShowJumpAppStore() {
    const Ref<BootManager> self = this;
    ModalPanel::ShowOneBtn(
        Localized("Base_UpdatePackageTip"), "",
        [self] {
            self->ShowJumpAppStore();
            self->JumpAppStore();
        },
        true);
}

void BootManager::JumpAppStore() {
    const Ref<ConfigManager::NetConfig> net = ConfigManager::NetInstance;
    if (net && !net->shopUrl.empty())
        device::Urls().Open(net->shopUrl);
}

void BootManager::StartCheckRemote(bool reInitNet) {
    const Ref<ConfigManager::LocalConfig> local = ConfigManager::LocalInstance;
    if (local && local->Standalone) {
        if (Loaded(MM::m_localResManifest) && Tessik::Assets::Initialize())
            StartCreateMain();
        else
            logging::Error("Assets.Initialize Error");
        return;
    }
    const Ref<BootManager> self = this;
    if (CheckPackageAuditVersion()) {
        StartCheckBaseHotfix([self] {
            if (InitializeAssets())
                self->StartCreateMain();
        });
        return;
    }
    const Action afterPatch = [self] { self->StartCheckBaseHotfix([self] { self->ResourceInitialize(); }); };
    if (!reInitNet)
        afterPatch();
    else
        RequestServerConfig(afterPatch);
}

void BootManager::ResourceInitialize() {
    CancelRemoteChecks();
    dlManager->ReInitAll();
    resourceInitialize = 0;
    _remoteResManifestItem = nullptr;
    _remoteCfgManifestItem = nullptr;
    if (!Loaded(MM::m_localResManifest))
        MM::m_localResManifest = EmptyManifest(LocalResPath(), false);
    if (CheckPackageUpdateVersion())
        return;
    CreateBaseResFix();
    BeginReadyResAndCfg();
}

void BootManager::BeginReadyResAndCfg() {
    CloseManifestErrorTip();
    const Ref<BootManager> self = this;
    if (!_remoteResManifestItem) {
        _remoteResManifestItem = New<WebRequestDownloadItem>(false, kRemoteManifest, "", 0);
        _remoteResManifestItem->StartDownload(
            [self](const Ref<DownloadItem>& item, bool success) { self->OnDownloadRemoteRes(item, success); }, false,
            manifestDownloadTimeout);
    }
    if (!_remoteCfgManifestItem) {
        _remoteCfgManifestItem = New<WebRequestDownloadItem>(true, kRemoteManifest, "", 0);
        _remoteCfgManifestItem->StartDownload(
            [self](const Ref<DownloadItem>& item, bool success) { self->OnDownloadRemoteCfg(item, success); }, false,
            manifestDownloadTimeout);
    }
}

namespace {

/// The remote manifest of one store from the bytes, or nothing when they are no sound gzipped manifest: one that
/// is not gzip, has an unreadable line or names a path that leaves the store would make every local file look up
/// to date.
Ref<QxManifest> RemoteManifest(const std::optional<Bytes>& bytes, bool isNetFile) {
    auto manifest = New<QxManifest>();
    if (!bytes || !manifest->LoadFromBytes(*bytes, isNetFile, true) || !manifest->loadSuccess)
        return nullptr;
    return manifest;
}

} // namespace

void BootManager::OnDownloadRemoteRes(const Ref<DownloadItem>& item, bool success) {
    OnDownloadRemoteManifest(item, success, false);
}

void BootManager::OnDownloadRemoteCfg(const Ref<DownloadItem>& item, bool success) {
    OnDownloadRemoteManifest(item, success, true);
}

void BootManager::OnDownloadRemoteManifest(const Ref<DownloadItem>& item, bool success, bool isNetFile) {
    std::optional<Bytes> bytes = success && item ? item->GetData() : std::nullopt;
    if (item)
        item->Destroy();
    // A store of many entries takes longer to read than a frame lasts: a worker reads it, and the comparison
    // goes a slice a frame. The stores are compared in the order their manifests arrived.
    m_remoteChecks.push_back(
        {.isNetFile = isNetFile,
         .downloaded = success,
         .manifest = std::async(std::launch::async, [bytes = std::move(bytes), success, isNetFile] {
             return success ? RemoteManifest(bytes, isNetFile) : nullptr;
         })});
    if (!m_remoteCheckRoutine || !m_remoteCheckRoutine->keepWaiting())
        m_remoteCheckRoutine = StartCoroutine(RunRemoteChecks(m_remoteCheckGeneration));
}

void BootManager::CancelRemoteChecks() {
    // The routines may be what called here: they see the new generation and end by themselves.
    ++m_remoteCheckGeneration;
    m_remoteCheckRoutine = nullptr;
    m_remoteChecks.clear();
}

Routine BootManager::RunRemoteChecks(int generation) {
    const Ref<BootManager> self = this;
    const auto cancelled = [self, generation] { return self->m_remoteCheckGeneration != generation; };
    while (!cancelled() && !m_remoteChecks.empty()) {
        if (m_remoteChecks.front().manifest.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            co_yield nullptr;
            continue;
        }
        RemoteCheck check = std::move(m_remoteChecks.front());
        m_remoteChecks.pop_front();
        const Ref<QxManifest> remote = check.manifest.get();
        if (!remote) {
            if (check.downloaded)
                logging::Error(check.isNetFile ? "the remote data-file manifest is damaged"
                                               : "the remote bundle manifest is damaged");
            (check.isNetFile ? _remoteCfgManifestItem : _remoteResManifestItem) = nullptr;
            ShowManifestErrorTip([self] { self->OnRestartCheckRemoteWithInitNet(); });
            continue;
        }
        if (check.isNetFile) {
            MM::m_remoteCfgManifest = remote;
            if (!Loaded(MM::m_localCfgManifest))
                MM::m_localCfgManifest = EmptyManifest(LocalCfgPath(), true);
        } else {
            MM::m_remoteResManifest = remote;
        }
        const Ref<QxManifest> local = check.isNetFile ? MM::m_localCfgManifest : MM::m_localResManifest;
        const Ref<QxManifest> package = check.isNetFile ? MM::m_streamCfgManifest : MM::m_streamResManifest;
        co_yield StartCoroutine(CompareLocalAndRemote(local, remote, package));
        if (cancelled())
            co_return;
        OnReadyUpdateResOrCfg();
    }
}

Routine BootManager::CompareLocalAndRemote(Ref<QxManifest> local, Ref<QxManifest> remote, Ref<QxManifest> package) {
    if (ManifestTool::ResHead::VersionCompare(local->head, remote->head) > 0)
        logging::Warning("local must earlier than remote");
    manifest::RemoteComparison comparison(local, *remote, package);
    const Ref<DownloadManager> downloader = dlManager;
    const int generation = m_remoteCheckGeneration;
    while (!comparison.Step(manifest::RemoteComparison::kFrameBudget,
                            [&](ResInfo& entry) { downloader->AddNeedDownload(entry); })) {
        co_yield nullptr;
        if (m_remoteCheckGeneration != generation)
            co_return;
    }
}

void BootManager::OnReadyUpdateResOrCfg() {
    ++resourceInitialize;
    if (resourceInitialize <= 1)
        return;
    _remoteResManifestItem = nullptr;
    _remoteCfgManifestItem = nullptr;
    CloseManifestErrorTip();
    BeginDownload(false);
}

void BootManager::ShowManifestErrorTip(const Action& retry) {
    // A dialog that was closed is forgotten, so that a second failure shows a live one.
    if (_manifestErrorTip && !_manifestErrorTip->IsAlive())
        _manifestErrorTip = nullptr;
    const Action quit = [] { BootManager::DoQuitApplication(); };
    const std::string content = Localized("Base_NetworkErrorTip");
    if (_manifestErrorTip)
        _manifestErrorTip->SetData(content, "", "", quit, retry, true);
    else
        _manifestErrorTip = ModalPanel::Show(content, "", "", quit, retry, true);
}

void BootManager::CloseManifestErrorTip() {
    const Ref<ModalPanel> dialog = std::exchange(_manifestErrorTip, nullptr);
    if (dialog && dialog->IsAlive())
        dialog->Dispose();
}

void BootManager::BeginDownload(bool isFromStreaming) {
    if (!isFromStreaming && !InitializeAssets())
        return;
    const Ref<BootManager> self = this;
    if (dlManager->CheckContainsDownload()) {
        dlManager->StartDownload([self](bool fromStreaming) { self->EndDownload(fromStreaming); }, isFromStreaming,
                                 kMaxDownloads);
        return;
    }
    if (isFromStreaming) {
        EndDownload(true);
        return;
    }
    if (!Tessik::Assets::ReInitialize()) {
        logging::Error("Assets.ReInitialize Error");
        return;
    }
    SdkManager::GenerateObject("SdkManager");
    SdkManager::Ins()->CheckTrackEvent(std::string(SdkManager::trackEventUpdate));
    StartCreateMain();
}

void BootManager::EndDownload(bool isFromStreaming) {
    if (isFromStreaming) {
        FillLocalHeadFromSource(*MM::m_streamCfgManifest, *MM::m_localCfgManifest);
    } else {
        if (MM::m_remoteResManifest)
            FillLocalHeadFromSource(*MM::m_remoteResManifest, *MM::m_localResManifest);
        if (MM::m_remoteCfgManifest)
            FillLocalHeadFromSource(*MM::m_remoteCfgManifest, *MM::m_localCfgManifest);
    }
    StartCheckRemote(true);
}

void BootManager::OnRestartCheckRemoteWithInitNet() {
    StartCheckRemote(true);
}

void BootManager::OnRestartCheckRemoteWithoutInitNet() {
    StartCheckRemote(false);
}

bool BootManager::CheckPackageAuditVersion() {
    return false;
}

void BootManager::BeginAuditProcess() {
    AuditProcessEnd();
}

void BootManager::AuditProcessEnd() {
    if (InitializeAssets())
        StartCreateMain();
}

void BootManager::StartDownloadForceItem(WebRequestDownloadItem& item) {
    const Ref<BootManager> self = this;
    const Ref<WebRequestDownloadItem> held = &item;
    item.StartDownload(
        [self, held](const Ref<DownloadItem>& done, bool success) {
            const Ref<ResInfo> entry = held->GetResInfo();
            if (done)
                done->Destroy();
            if (success) {
                if (entry)
                    self->OnDownloadForceItemSuccess(*entry);
                return;
            }
            self->ShowManifestErrorTip([self, held] { self->StartDownloadForceItem(*held); });
        },
        false, 0);
}

void BootManager::OnDownloadForceItemSuccess(ResInfo& entry) {
    _preForceDownloadResSet.Remove(&entry);
    if (_preForceDownloadResSet.Count() == 0)
        AuditProcessEnd();
}

void BootManager::ClearAuditForceItems() {
    _preForceDownloadResSet.Clear();
}
