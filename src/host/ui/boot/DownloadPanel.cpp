/*
 * Shows the byte progress of a DownloadManager in one shared panel, which the downloader drives
 * through DownloadProgressLink. Show creates the panel when there is none and otherwise brings the
 * open one back into view. UpdateCurDownloadInfo then reads the manager's counters afresh, and
 * Remove ends the panel. Apart from Show, the static functions do nothing while no panel is open.
 */
#include "host/ui/boot/DownloadPanel.h"

#include "engine/toolkit/TextField.h"
#include "engine/toolkit/ValueBar.h"
#include "host/boot/BootManager.h"
#include "host/resources/download/DownloadManager.h"
#include "host/services/links/Links.h"
#include "host/ui/boot/internal/ProgressLayout.h"
#include "host/ui/language/LanguageManager.h"
#include "host/ui/manager/UIManager.h"

namespace {

/// The downloader reaches the panel through this.
class DownloadProgressLink : public links::DownloadProgress {
public:
    /// The panels need the UI host.
    bool Exists() const override { return static_cast<bool>(UIManager::Ins); }
    // An object that is not a DownloadManager is ignored, and no panel opens.
    void Show(RefCounted& downloadManager) override {
        if (auto* manager = dynamic_cast<DownloadManager*>(&downloadManager))
            DownloadPanel::Show(*manager);
    }
    void UpdateCurDownloadInfo() override { DownloadPanel::UpdateCurDownloadInfo(); }
    void Remove() override { DownloadPanel::Remove(); }
};

const links::Installed<DownloadProgressLink> kLink;

} // namespace

void DownloadPanel::Show(DownloadManager& manager) {
    if (!downloadPanel) {
        downloadPanel = UIManager::Ins->CreateBuildInUI<DownloadPanel>("Base", "DownloadPanel");
        if (downloadPanel) {
            // Must be set before OnShown, which takes its first figures from the manager. A panel
            // that is already open keeps the manager it was created with.
            downloadPanel->downloadManager = &manager;
            downloadPanel->OnCreate();
        }
    }
    if (const Ref<DownloadPanel> panel = downloadPanel)
        panel->OnShown();
}

void DownloadPanel::Hide() {
    if (const Ref<DownloadPanel> panel = downloadPanel)
        panel->set_visible(false);
}

void DownloadPanel::Remove() {
    // Empties the static reference first, while the local one keeps the panel alive until Dispose
    // has returned.
    const Ref<DownloadPanel> panel = std::exchange(downloadPanel, nullptr);
    if (!panel || !panel->IsAlive())
        return;
    panel->RemoveFromParent();
    panel->Dispose();
}

void DownloadPanel::SetStateText(const std::string& text) {
    const Ref<DownloadPanel> panel = downloadPanel;
    if (panel && panel->textState)
        panel->textState->set_text(text);
}

void DownloadPanel::UpdateCurDownloadInfo() {
    if (const Ref<DownloadPanel> panel = downloadPanel)
        panel->UpdateDownloadInfo();
}

void DownloadPanel::OnCreate() {
    set_batchSubtree(true);
    if (links::Boot* boot = links::Boot::Find())
        boot->AddToBootUI(*this);
    UIManager::Ins->SetChildSafeArea(*this, 1.0f, false);
    progressBar = GetChildAs<Toolkit::ProgressBar>("progressBar");
    textState = GetChildAs<Toolkit::TextField>("textState");
    textProgress = GetChildAs<Toolkit::TextField>("textProgress");
    imgProgress = GetChild("imgProgress");
}

void DownloadPanel::OnShown() {
    set_visible(true);
    // For the copy out of the package this text stays, since UpdateDownloadInfo writes its speed
    // line only for real downloads.
    if (downloadManager && downloadManager->isFromStreaming())
        SetStateText(LanguageManager::Ins().GetString("Base_DecompressTip"));
    UpdateDownloadInfo();
}

void DownloadPanel::UpdateDownloadInfo() {
    if (!downloadManager)
        return;
    const auto total = static_cast<double>(downloadManager->totalByteCount());
    // With no known total there is nothing to divide by, so the bar rests at 0 and the state line
    // is left as it was.
    if (total <= 0.0) {
        UpdateProgress(0.0f);
        return;
    }
    const double downloaded = downloadManager->GetTotalDownloadedCount();
    // 50 of 200 bytes give 0.25, which the layout shows as "25%".
    UpdateProgress(static_cast<float>(downloaded / total));
    if (!downloadManager->isFromStreaming()) {
        SetStateText(LanguageManager::Ins().GetStringFormat(
            "Base_DownloadSpeedTip", {downloadManager->GetSpeedText(), DownloadManager::GetByteCountText(downloaded),
                                      DownloadManager::GetByteCountText(total)}));
    }
}

void DownloadPanel::UpdateProgress(float p) {
    bootui::LayoutProgress(progressBar.get(), textProgress.get(), imgProgress.get(), p, progressUILayoutDirTh);
}

void DownloadPanel::Dispose() {
    // Also covers a disposal that did not come through Remove, so that the next Show builds a new
    // panel. The check spares the reference when it already names another panel.
    if (downloadPanel.get() == this)
        downloadPanel = nullptr;
    downloadManager = nullptr;
    Panel::Dispose();
}
