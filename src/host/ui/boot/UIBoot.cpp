/*
 * Keeps the open boot panel in g_panel and lets callers set its state line through a static
 * function. Show stores the panel before OnCreate sets it up.
 */
#include "host/ui/boot/UIBoot.h"

#include "engine/toolkit/TextField.h"
#include "host/ui/boot/internal/ProgressLayout.h"
#include "host/ui/manager/UIManager.h"

void UIBoot::Show() {
    g_panel = UIManager::Ins->CreateBuildInUI<UIBoot>("Base", "UIBoot");
    if (g_panel)
        g_panel->OnCreate();
}

void UIBoot::Close() {
    const Ref<UIBoot> panel = std::exchange(g_panel, nullptr);
    if (!panel || !panel->IsAlive())
        return;
    panel->RemoveFromParent();
    panel->Dispose();
}

void UIBoot::SetTextState(const std::string& str) {
    const Ref<UIBoot> panel = g_panel;
    if (!panel || !panel->textState)
        return;
    panel->textState->set_text(str);
    panel->textState->set_visible(!str.empty());
}

void UIBoot::OnCreate() {
    bootui::AddToUiRoot(*this);
    textState = GetChildAs<Toolkit::TextField>("textState");
    // Works through g_panel, which Show has already set; the empty text hides the line until a
    // real one arrives.
    SetTextState("");
}

void UIBoot::Dispose() {
    if (g_panel.get() == this)
        g_panel = nullptr;
    Panel::Dispose();
}
