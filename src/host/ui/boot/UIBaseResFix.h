#pragma once

#include "engine/toolkit/Panel.h"

namespace Toolkit {
class Button;
class Controller;
class ProgressBar;
class TextField;
} // namespace Toolkit

/// The repair panel of the resource check: a repair button (page 0 of "state") and the progress of a repair
/// (page 1).
class UIBaseResFix : public Toolkit::Panel {
public:
    static inline Ref<UIBaseResFix> g_panel;
    /// Below this fraction the percent text lies left of the bar's head.
    static inline float progressUILayoutDirTh = 0.0f;
    /// The preference that makes the next start repair at once.
    static inline std::string AutoResFixKey = "AutoResFix";

    Ref<Toolkit::Button> btnFix;
    Ref<Toolkit::ProgressBar> progressBar;
    Ref<Toolkit::TextField> textState;
    Ref<Toolkit::TextField> textProgress;
    Ref<Toolkit::Widget> imgProgress;
    Ref<Toolkit::Controller> ctrlState;

    static void Show();
    static void Close();
    /// With the panel open and the preference set, starts the repair, clears the preference and answers true.
    static bool CheckAutoResFix();
    /// Sets the preference and quits, so that the next start repairs.
    static void QuitWithFix();
    static void FixAndReInit();

    void OnCreate();
    void OnClickBtnFix();
    void BeginDoFix();
    void SetState(int state);
    void StartFix();
    /// `p` from 0 to 1.
    void UpdateProgress(float p);
    void UpdateCheckName(const std::string& fileName);
    bool _CheckAutoResFix(); // NOLINT(bugprone-reserved-identifier): the name scripts call
    ALLOW_DESTROYED void Dispose() override;
};
