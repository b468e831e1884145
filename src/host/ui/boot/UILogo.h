#pragma once

#include "engine/toolkit/Panel.h"

namespace Toolkit {
class Transition;
}

/// The logo of the current location. Its transition "active" paces the boot: the label "fadeInEnd" lets the boot
/// begin and "fadeOutEnd" lets the scripts start; at "fadeOutEnd" the logo closes itself.
class UILogo : public Toolkit::Panel {
public:
    static inline Ref<UILogo> ins;
    Ref<Toolkit::Transition> _transActive;
    Action _fadeInCallback;
    Action _fadeOutCallback;
    bool _fadeInEndTag = false;
    bool _fadeOutEndTag = false;

    /// Always true; setting it has no effect.
    PROPERTY static bool UIEnabled();
    PROPERTY static void set_UIEnabled(bool value);

    /// Opens the logo "UILogo_" followed by the location's name; `callback` runs at the fade-in mark.
    static void FadeIn(const Action& callback);
    /// `callback` runs at the fade-out mark, at once when it has passed or no logo is open.
    static void FadeOut(const Action& callback);
    static void Close();

    void OnCreate();
    void BeginLogicFadeIn(const Action& callback);
    void BeginLogicFadeOut(const Action& callback);
    void OnFadeInEnd();
    void CheckFadeInEnd();
    void OnFadeOutEnd();
    void CheckFadeOutEnd();
    ALLOW_DESTROYED void Dispose() override;
};
