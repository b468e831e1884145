/*
 * Hands the boot's orders on to the static functions of UIBoot, UILogo and UIBaseResFix. The link
 * holds no state of its own: each panel class keeps its open instance in a static reference, which
 * is looked up anew when a call needs it.
 */
#include "engine/toolkit/Root.h"
#include "host/boot/BootPanels.h"
#include "host/ui/boot/UIBaseResFix.h"
#include "host/ui/boot/UIBoot.h"
#include "host/ui/boot/UILogo.h"
#include "host/ui/manager/UIManager.h"

namespace {

/// The boot reaches its panels through this.
class BootPanelsLink : public links::BootPanels {
public:
    /// The panels need the UI host.
    bool Exists() const override { return static_cast<bool>(UIManager::Ins); }
    void ShowBoot() override { UIBoot::Show(); }
    void CloseBoot() override { UIBoot::Close(); }
    // Null while no boot panel is open. The raw pointer does not keep the panel alive, so fetch it
    // again after CloseBoot or ShowBoot.
    Toolkit::Panel* BootPanel() override { return UIBoot::g_panel.get(); }
    void SetBootText(const std::string& text) override { UIBoot::SetTextState(text); }
    void FadeInLogo(const Action& next) override { UILogo::FadeIn(next); }
    void FadeOutLogo(const Action& next) override { UILogo::FadeOut(next); }
    void ShowResFix() override {
        UIBaseResFix::Show();
        // The logo stays on top while it is open.
        if (const Ref<UILogo> logo = UILogo::ins)
            Toolkit::Root::inst().AddChild(*logo);
    }
    void CloseResFix() override { UIBaseResFix::Close(); }
    void BeginFix() override {
        if (const Ref<UIBaseResFix> panel = UIBaseResFix::g_panel)
            panel->BeginDoFix();
    }
};

const links::Installed<BootPanelsLink> kLink;

} // namespace
