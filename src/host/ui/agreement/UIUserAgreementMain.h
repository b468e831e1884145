#pragma once

#include "engine/toolkit/Panel.h"

namespace Toolkit {
class Controller;
class EventContext;
class Label;
} // namespace Toolkit

/// The user agreement and the privacy policy. In boot mode each must be read to its end and accepted, in that
/// order, and refusing either quits; read-only mode shows one text with a button that closes it. At most one panel
/// is open. Main thread only.
class UIUserAgreementMain : public Toolkit::Panel {
public:
    /// Pages of the panel's controller "state".
    static inline int UserAgreementState = 0;
    static inline int PrivacyPolicyState = 1;
    static inline int ReadPromptState = 2;
    /// The scroll fraction that counts as the end of a text.
    static inline float readFullPer = 0.9999f;
    static inline Ref<UIUserAgreementMain> _ins;

    /// The continuation of the boot; absent in read-only mode.
    Action _bootCallback;
    Ref<Toolkit::Label> labelUserAgreement;
    Ref<Toolkit::Controller> ctrlUserAgreementPreviewState;
    Ref<Toolkit::Label> labelUserAgreementContent;
    Ref<Toolkit::Label> labelPrivacyPolicy;
    Ref<Toolkit::Controller> ctrlPrivacyPolicyPreviewState;
    Ref<Toolkit::Label> labelPrivacyPolicyContent;
    Ref<Toolkit::Label> labelPrivacyPolicyPreview;
    Ref<Toolkit::Label> labelPrivacyPolicyPreviewContent;
    Ref<Toolkit::Label> labelReadPrompt;
    Ref<Toolkit::Controller> ctrlState;
    /// The page being read: 0 or 1.
    int curReadState = 0;
    bool hadReadFullUserAgreement = false;
    bool hadReadFullPrivacyPolicy = false;

    /// `callback` runs one frame after both texts are accepted and the panel has closed.
    static void ShowInBootProcess(const Action& callback);
    static void ShowPreviewUserAgreement();
    static void ShowPreviewPrivacyPolicy();
    static void Close();

    /// Forgets the continuation first.
    ALLOW_DESTROYED void Dispose() override;

private:
    static Ref<UIUserAgreementMain> Create();
    static void ShowPreview(int page);
    void OnCreate();
    void CheckBootUserAgreement();
    void CheckBootPrivacyPolicy();
    bool CheckBootReadFullUserAgreement(bool showPrompt);
    bool CheckBootReadFullPrivacyPolicy(bool showPrompt);
    void ShowReadPrompt();
    void SetUIState(int state);
    void SetPrivacyPolicyPreviewVisible(bool visible);
    void DoBootCallback();

    void OnClickBtnAgreeUserAgreement();
    void OnClickBtnRefuseUserAgreement();
    void OnClickBtnAgreePrivacyPolicy();
    void OnClickBtnRefusePrivacyPolicy();
    void OnClickBtnUserAgreementSure();
    void OnClickBtnPrivacyPolicySure();
    void OnClickBtnReadPromptSure();
    void OnClickPrivacyPolicyPreviewBtnSure();
    void OnClickUserAgreementContentLink(Toolkit::EventContext& context);
    void OnClickPrivacyPolicyContentLink(Toolkit::EventContext& context);
    void OnScrollUserAgreement();
    void OnScrollPrivacyPolicy();
};
