/*
 * Runs a repair of the local resources and then starts the boot process again. A repair begins
 * from the button after a confirmation, from FixAndReInit, or from the stored preference when
 * CheckAutoResFix is called; all three meet in BeginDoFix. The work itself is a coroutine of the
 * download manager, which reports back to the panel through callbacks.
 */
#include "host/ui/boot/UIBaseResFix.h"

#include "engine/preferences/PlayerPrefs.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/ValueBar.h"
#include "host/boot/BootManager.h"
#include "host/resources/download/LocalResFixUtil.h"
#include "host/ui/boot/DownloadPanel.h"
#include "host/ui/boot/internal/ProgressLayout.h"
#include "host/ui/dialogs/ModalPanel.h"
#include "host/ui/language/LanguageManager.h"
#include "host/ui/manager/UIManager.h"

namespace {

// Throws NullError when there is no boot manager, so callers can use the result without a check of
// their own.
BootManager& Boot() {
    const Ref<BootManager> boot = BootManager::ins();
    if (!boot)
        throw NullError("there is no boot manager");
    return *boot;
}

} // namespace

void UIBaseResFix::Show() {
    // A second call keeps the open panel and any progress it shows.
    if (g_panel)
        return;
    g_panel = UIManager::Ins->CreateBuildInUI<UIBaseResFix>("Base", "UIBaseResFix");
    if (g_panel)
        g_panel->OnCreate();
}

void UIBaseResFix::Close() {
    const Ref<UIBaseResFix> panel = std::exchange(g_panel, nullptr);
    if (!panel || !panel->IsAlive())
        return;
    panel->RemoveFromParent();
    panel->Dispose();
}

bool UIBaseResFix::CheckAutoResFix() {
    const Ref<UIBaseResFix> panel = g_panel;
    return panel && panel->_CheckAutoResFix();
}

void UIBaseResFix::QuitWithFix() {
    PlayerPrefs::SetInt(AutoResFixKey, 1);
    // Saved before quitting, because the next start has to find the value.
    PlayerPrefs::Save();
    BootManager::DoQuitApplication();
}

// Starts the repair without asking, and does nothing while the panel is closed.
void UIBaseResFix::FixAndReInit() {
    if (const Ref<UIBaseResFix> panel = g_panel)
        panel->BeginDoFix();
}

void UIBaseResFix::OnCreate() {
    bootui::AddToUiRoot(*this);
    UIManager::Ins->SetChildSafeArea(*this, 1.0f, false);
    btnFix = GetChildAs<Toolkit::Button>("btnFix");
    if (btnFix) {
        btnFix->onClick().AddAction({this, &UIBaseResFix::OnClickBtnFix});
        btnFix->set_title(LanguageManager::Ins().GetString("Base_ButtonFix"));
    }
    progressBar = GetChildAs<Toolkit::ProgressBar>("progressBar");
    textState = GetChildAs<Toolkit::TextField>("textState");
    textProgress = GetChildAs<Toolkit::TextField>("textProgress");
    imgProgress = GetChild("imgProgress");
    ctrlState = GetController("state");
}

void UIBaseResFix::OnClickBtnFix() {
    const Ref<UIBaseResFix> self = this;
    // The empty button texts select the dialog's default captions. Only the right button leads to
    // the repair.
    const Ref<ModalPanel> dialog = ModalPanel::Show(
        LanguageManager::Ins().GetString("Base_FixConfirmTip"), "", "", nullptr, [self] { self->BeginDoFix(); }, true);
    // Above the repair panel, not inside the boot panel beneath it.
    if (dialog)
        Toolkit::Root::inst().AddChild(*dialog);
    SetState(0);
}

void UIBaseResFix::BeginDoFix() {
    // Clears the screen and the running work before the repair: dialogs and the download panel go
    // first, then the download manager is reset and the network manager's coroutines are stopped.
    // StartFix has to come after ReInitAll, as it starts its coroutine on that same download
    // manager.
    ModalPanel::DisposeAllPanels();
    DownloadPanel::Remove();
    BootManager& boot = Boot();
    boot.dlManager->ReInitAll();
    boot.netManager->StopAllCoroutines();
    SetState(1);
    StartFix();
}

void UIBaseResFix::SetState(int state) {
    if (ctrlState)
        ctrlState->set_selectedIndex(state);
}

void UIBaseResFix::StartFix() {
    if (textState)
        textState->set_text("");
    UpdateProgress(0.0f);
    const Ref<UIBaseResFix> self = this;
    Boot().dlManager->StartCoroutine(LocalResFixUtil::FixEnumerator(
        [self](float fraction, const Ref<ManifestTool::ResInfo>& entry) {
            // The callbacks hold a reference, so the object outlasts its disposal; this check
            // keeps a late report from touching a disposed panel.
            if (!self->IsAlive())
                return;
            self->UpdateProgress(fraction);
            // A report may come without an entry; the last name then stays in view.
            if (entry)
                self->UpdateCheckName(entry->Name);
        },
        [self] {
            if (self->IsAlive())
                self->SetState(0);
            // Outside the check above: the boot goes on even if the panel was disposed during the
            // repair.
            Boot().StartProcess();
        }));
}

void UIBaseResFix::UpdateProgress(float p) {
    bootui::LayoutProgress(progressBar.get(), textProgress.get(), imgProgress.get(), p, progressUILayoutDirTh);
}

void UIBaseResFix::UpdateCheckName(const std::string& fileName) {
    if (textState)
        textState->set_text(fileName);
}

bool UIBaseResFix::_CheckAutoResFix() {
    if (PlayerPrefs::GetInt(AutoResFixKey, 0) != 1)
        return false;
    // Cleared and saved before the repair starts, so one request gives one automatic repair:
    // QuitWithFix stores 1, the next check reads 1 and writes 0, and a further check answers
    // false.
    PlayerPrefs::SetInt(AutoResFixKey, 0);
    PlayerPrefs::Save();
    BeginDoFix();
    return true;
}

void UIBaseResFix::Dispose() {
    if (g_panel.get() == this)
        g_panel = nullptr;
    Panel::Dispose();
}
