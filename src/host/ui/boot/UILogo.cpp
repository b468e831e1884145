/*
 * Opens the logo of the current location and runs two continuations at marks in its transition.
 * Each mark sets a tag and then calls a check that takes the stored callback, so a callback runs
 * at most once. A fade-out may be requested before or after its mark: whichever comes second runs
 * the callback.
 */
#include "host/ui/boot/UILogo.h"

#include "engine/toolkit/Transition.h"
#include "host/services/config/Const.h"
#include "host/ui/boot/internal/ProgressLayout.h"
#include "host/ui/manager/UIManager.h"

namespace {

// Finds the member's name by value; a value without a member gives "CN".
std::string LocationName(Location location) {
    for (const EnumMember& member : typeInfoOf<Location>.members) {
        if (member.value == static_cast<int64_t>(location))
            return member.name;
    }
    return "CN";
}

} // namespace

bool UILogo::UIEnabled() {
    return true;
}

void UILogo::set_UIEnabled(bool) {}

void UILogo::FadeIn(const Action& callback) {
    if (!UIEnabled()) {
        if (callback)
            callback();
        return;
    }
    // An earlier logo is disposed first, and callbacks it still held are dropped without being
    // run.
    Close();
    ins = UIManager::Ins->CreateBuildInUI<UILogo>("Base", "UILogo_" + LocationName(Const::CurLocation));
    if (!ins) {
        // Without its logo the boot must still begin.
        if (callback)
            callback();
        return;
    }
    const Ref<UILogo> logo = ins;
    logo->OnCreate();
    logo->BeginLogicFadeIn(callback);
}

void UILogo::FadeOut(const Action& callback) {
    if (UIEnabled() && ins) {
        const Ref<UILogo> logo = ins;
        logo->BeginLogicFadeOut(callback);
        return;
    }
    if (callback)
        callback();
}

void UILogo::Close() {
    const Ref<UILogo> logo = std::exchange(ins, nullptr);
    if (!logo || !logo->IsAlive())
        return;
    logo->RemoveFromParent();
    logo->Dispose();
}

void UILogo::OnCreate() {
    bootui::AddToUiRoot(*this);
    _transActive = GetTransition("active");
    if (!_transActive)
        return;
    _transActive->set_ignoreEngineTimeScale(true);
    // The hooks hold the logo weakly: a strong reference would tie the logo and its own transition
    // into a cycle that keeps both alive.
    const Weak<UILogo> self(this);
    _transActive->SetHook("fadeInEnd", [self] {
        if (const Ref<UILogo> logo = self.Lock())
            logo->OnFadeInEnd();
    });
    _transActive->SetHook("fadeOutEnd", [self] {
        if (const Ref<UILogo> logo = self.Lock())
            logo->OnFadeOutEnd();
    });
}

void UILogo::BeginLogicFadeIn(const Action& callback) {
    _fadeInCallback = callback;
    if (_transActive) {
        _transActive->Play(1, 0.01f);
        return;
    }
    // A logo without its animation has passed both marks.
    OnFadeInEnd();
    // Sets the tag without calling CheckFadeOutEnd, so the logo is not closed here. A FadeOut that
    // comes later finds the mark passed and closes it at once.
    _fadeOutEndTag = true;
}

void UILogo::OnFadeInEnd() {
    _fadeInEndTag = true;
    CheckFadeInEnd();
}

void UILogo::CheckFadeInEnd() {
    if (!_fadeInEndTag)
        return;
    const Action callback = std::exchange(_fadeInCallback, nullptr);
    if (callback)
        callback();
}

void UILogo::OnFadeOutEnd() {
    _fadeOutEndTag = true;
    CheckFadeOutEnd();
}

void UILogo::CheckFadeOutEnd() {
    if (!_fadeOutEndTag)
        return;
    // Taken out before closing, because Dispose clears the field. The reference below keeps the
    // object alive when Close gives up the static one.
    const Action callback = std::exchange(_fadeOutCallback, nullptr);
    const Ref<UILogo> self = this;
    if (ins == self)
        Close();
    else if (IsAlive())
        Dispose();
    if (callback)
        callback();
}

void UILogo::BeginLogicFadeOut(const Action& callback) {
    _fadeOutCallback = callback;
    CheckFadeOutEnd();
}

void UILogo::Dispose() {
    if (ins.get() == this)
        ins = nullptr;
    _fadeInCallback = nullptr;
    _fadeOutCallback = nullptr;
    Panel::Dispose();
}
