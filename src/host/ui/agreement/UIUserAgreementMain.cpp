/*
 * Leads the user through the user agreement and then the privacy policy during boot, or shows one
 * of them alone for reading. At boot a text can be accepted only once it has been read to the end,
 * which the scroll handlers and the page checks record in one flag per text. An accepted text is
 * noted through UserAgreementUtil and skipped by later checks; when both are accepted, a coroutine
 * closes the panel and then runs the boot callback. `_ins` refers to the panel on show, and each
 * way of showing one closes the previous panel first.
 */
#include "host/ui/agreement/UIUserAgreementMain.h"

#include "engine/android/PlatformServices.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScrollPane.h"
#include "host/platform/UserAgreementUtil.h"
#include "host/scripthost/singleton/CoroutineManager.h"
#include "host/ui/language/LanguageManager.h"
#include "host/ui/manager/UIManager.h"

namespace {

// Adapter through which code that knows just the link interface can start the boot flow.
class AgreementPanelLink : public links::AgreementPanel {
public:
    /// The panels need the UI host.
    bool Exists() const override { return static_cast<bool>(UIManager::Ins); }
    void ShowInBootProcess(const Action& callback) override { UIUserAgreementMain::ShowInBootProcess(callback); }
};

const links::Installed<AgreementPanelLink> kLink;

// Pages of the `state` controller inside each text label. The panel's own `ctrlState` is separate
// and chooses between the agreement, the policy and the read prompt.
constexpr int kBootMode = 0;
constexpr int kReadOnlyMode = 1;

std::string Localized(const std::string& key) {
    return LanguageManager::Ins().GetString(key);
}

// Like the helpers after it, this accepts an absent parent, so a part missing from the UI package
// disables what depends on it instead of stopping OnCreate.
Ref<Toolkit::Label> LabelIn(const Ref<Toolkit::Label>& parent, std::string_view name) {
    return parent ? parent->GetChildAs<Toolkit::Label>(name) : nullptr;
}

Ref<Toolkit::Button> ButtonIn(const Ref<Toolkit::Label>& parent, std::string_view name) {
    return parent ? parent->GetChildAs<Toolkit::Button>(name) : nullptr;
}

void SetTitle(const Ref<Toolkit::Label>& label, const std::string& key) {
    if (label)
        label->set_title(Localized(key));
}

void SetPage(const Ref<Toolkit::Controller>& controller, int page) {
    if (controller)
        controller->set_selectedIndex(page);
}

/// The read-to-end test of one text.
bool ReadToEnd(const Ref<Toolkit::Label>& content, bool& flag) {
    // Once set, the flag stays set, so scrolling back up does not undo the reading.
    if (flag)
        return true;
    const Ref<Toolkit::ScrollPane> pane = content ? content->scrollPane() : nullptr;
    if (!pane)
        return flag;
    const float contentHeight = pane->contentHeight();
    // A text that fits its view cannot be scrolled and counts as read at once, for example 400
    // high in a view of 600. A height of 0 does not count as fitting; then, as for longer texts,
    // the scroll fraction must reach `readFullPer`.
    if (contentHeight > 0.0f && contentHeight <= pane->viewHeight())
        flag = true;
    else if (pane->percY() >= UIUserAgreementMain::readFullPer)
        flag = true;
    return flag;
}

std::string LinkTarget(const Toolkit::EventContext& context) {
    return context.data.IsText() ? context.data.ToText() : "";
}

} // namespace

Ref<UIUserAgreementMain> UIUserAgreementMain::Create() {
    const Ref<UIUserAgreementMain> panel =
        UIManager::Ins->CreateBuildInUI<UIUserAgreementMain>("UserAgreement", "UIUserAgreementMain");
    // Single parts may be missing, but without the panel itself there is nothing to show, so this
    // case throws.
    if (!panel)
        throw NullError("the package 'UserAgreement' has no item 'UIUserAgreementMain'");
    panel->OnCreate();
    return panel;
}

void UIUserAgreementMain::OnCreate() {
    labelUserAgreement = GetChildAs<Toolkit::Label>("labelUserAgreement");
    labelPrivacyPolicy = GetChildAs<Toolkit::Label>("labelPrivacyPolicy");
    labelPrivacyPolicyPreview = GetChildAs<Toolkit::Label>("labelPrivacyPolicyPreview");
    labelReadPrompt = GetChildAs<Toolkit::Label>("labelReadPrompt");
    labelUserAgreementContent = LabelIn(labelUserAgreement, "labelScrollText");
    labelPrivacyPolicyContent = LabelIn(labelPrivacyPolicy, "labelScrollText");
    labelPrivacyPolicyPreviewContent = LabelIn(labelPrivacyPolicyPreview, "labelScrollText");
    ctrlUserAgreementPreviewState = labelUserAgreement ? labelUserAgreement->GetController("state") : nullptr;
    ctrlPrivacyPolicyPreviewState = labelPrivacyPolicy ? labelPrivacyPolicy->GetController("state") : nullptr;
    ctrlState = GetController("state");

    SetTitle(labelUserAgreement, "UserAgreement_UserAgreeTitle");
    SetTitle(labelUserAgreementContent, "UserAgreement_UserAgreementContent");
    SetTitle(labelPrivacyPolicy, "UserAgreement_PrivacyPolicyTitle");
    SetTitle(labelPrivacyPolicyContent, "UserAgreement_PrivacyPolicyContent");
    SetTitle(labelPrivacyPolicyPreview, "UserAgreement_PrivacyPolicyTitle");
    SetTitle(labelPrivacyPolicyPreviewContent, "UserAgreement_PrivacyPolicyContent");
    // Boot mode is the default for both texts; ShowPreview switches the one it shows to read-only
    // afterwards. The preview inside the agreement page is for reading only, so it is set once
    // here.
    SetPage(ctrlUserAgreementPreviewState, kBootMode);
    SetPage(ctrlPrivacyPolicyPreviewState, kBootMode);
    if (labelPrivacyPolicyPreview)
        SetPage(labelPrivacyPolicyPreview->GetController("state"), kReadOnlyMode);

    // Sets a button's text and handler together and skips a button that is not there, so one
    // missing button does not affect the others.
    const auto wire = [this](const Ref<Toolkit::Label>& parent, std::string_view name, const char* key,
                             void (UIUserAgreementMain::*handler)()) {
        if (const Ref<Toolkit::Button> button = ButtonIn(parent, name)) {
            button->set_title(Localized(key));
            button->onClick().AddAction({this, handler});
        }
    };
    wire(labelUserAgreement, "btnAgree", "UserAgreement_BtnAgree", &UIUserAgreementMain::OnClickBtnAgreeUserAgreement);
    wire(labelUserAgreement, "btnRefuse", "UserAgreement_BtnRefuse",
         &UIUserAgreementMain::OnClickBtnRefuseUserAgreement);
    wire(labelUserAgreement, "btnSure", "UserAgreement_BtnSure", &UIUserAgreementMain::OnClickBtnUserAgreementSure);
    wire(labelPrivacyPolicy, "btnAgree", "UserAgreement_BtnAgree", &UIUserAgreementMain::OnClickBtnAgreePrivacyPolicy);
    wire(labelPrivacyPolicy, "btnRefuse", "UserAgreement_BtnRefuse",
         &UIUserAgreementMain::OnClickBtnRefusePrivacyPolicy);
    wire(labelPrivacyPolicy, "btnSure", "UserAgreement_BtnSure", &UIUserAgreementMain::OnClickBtnPrivacyPolicySure);
    wire(labelPrivacyPolicyPreview, "btnSure", "UserAgreement_BtnBack",
         &UIUserAgreementMain::OnClickPrivacyPolicyPreviewBtnSure);
    wire(labelReadPrompt, "btnSure", "UserAgreement_BtnSure", &UIUserAgreementMain::OnClickBtnReadPromptSure);

    // Listening to every scroll catches the moment the end is reached. With a test on the agree
    // button alone, a user who had read to the end and scrolled back up would be turned away.
    if (labelUserAgreementContent && labelUserAgreementContent->scrollPane())
        labelUserAgreementContent->scrollPane()->onScroll().AddAction(
            {this, &UIUserAgreementMain::OnScrollUserAgreement});
    if (labelPrivacyPolicyContent && labelPrivacyPolicyContent->scrollPane())
        labelPrivacyPolicyContent->scrollPane()->onScroll().AddAction(
            {this, &UIUserAgreementMain::OnScrollPrivacyPolicy});
    const auto links = [this](const Ref<Toolkit::Label>& content,
                              void (UIUserAgreementMain::*handler)(Toolkit::EventContext&)) {
        if (const Ref<Toolkit::Widget> text = content ? content->GetChild("title") : nullptr)
            text->onClickLink().Add({this, handler});
    };
    links(labelUserAgreementContent, &UIUserAgreementMain::OnClickUserAgreementContentLink);
    links(labelPrivacyPolicyContent, &UIUserAgreementMain::OnClickPrivacyPolicyContentLink);
    // The preview shows the same policy text as the full page and so shares its link handler.
    links(labelPrivacyPolicyPreviewContent, &UIUserAgreementMain::OnClickPrivacyPolicyContentLink);
    SetPrivacyPolicyPreviewVisible(false);
}

void UIUserAgreementMain::ShowInBootProcess(const Action& callback) {
    // Closing a panel that is still waiting drops its callback without calling it.
    Close();
    const Ref<UIUserAgreementMain> panel = Create();
    // `_ins` and the callback must be in place before the check at the end: if both texts were
    // accepted earlier, that check goes straight to DoBootCallback, which uses both.
    _ins = panel;
    panel->_bootCallback = callback;
    if (links::Boot* boot = links::Boot::Find())
        boot->AddToBootUI(*panel);
    else
        Toolkit::AddFullScreen(Toolkit::Root::inst(), *panel);
    panel->CheckBootUserAgreement();
}

void UIUserAgreementMain::ShowPreviewUserAgreement() {
    ShowPreview(UserAgreementState);
}

void UIUserAgreementMain::ShowPreviewPrivacyPolicy() {
    ShowPreview(PrivacyPolicyState);
}

void UIUserAgreementMain::ShowPreview(int page) {
    Close();
    const Ref<UIUserAgreementMain> panel = Create();
    _ins = panel;
    Toolkit::AddFullScreen(Toolkit::Root::inst(), *panel);
    // `page` serves twice: as the panel's state and to choose which text turns read-only. No boot
    // callback is set on this path.
    panel->SetUIState(page);
    SetPage(page == UserAgreementState ? panel->ctrlUserAgreementPreviewState : panel->ctrlPrivacyPolicyPreviewState,
            kReadOnlyMode);
}

void UIUserAgreementMain::Close() {
    // `_ins` is emptied before the panel is disposed, so a repeated Close finds nothing to do,
    // while the local reference keeps the panel alive until the end.
    const Ref<UIUserAgreementMain> panel = std::exchange(_ins, nullptr);
    if (!panel || !panel->IsAlive())
        return;
    panel->RemoveFromParent();
    panel->Dispose();
}

void UIUserAgreementMain::Dispose() {
    _bootCallback = nullptr;
    // Covers a panel disposed by other means than Close. The comparison keeps an old panel from
    // clearing the reference to a newer one.
    if (_ins.get() == this)
        _ins = nullptr;
    Panel::Dispose();
}

void UIUserAgreementMain::CheckBootUserAgreement() {
    if (UserAgreementUtil::isUserAgreementRead()) {
        CheckBootPrivacyPolicy();
        return;
    }
    // Remembers which text is in progress, so that the read prompt can choose its wording and lead
    // back to the right page.
    curReadState = UserAgreementState;
    SetUIState(UserAgreementState);
    // Checked without a prompt as the page opens, so a text too short to scroll can be marked as
    // read even though no scroll event will come.
    CheckBootReadFullUserAgreement(false);
}

void UIUserAgreementMain::CheckBootPrivacyPolicy() {
    if (UserAgreementUtil::isPrivacyPolicyRead()) {
        // Reached with both texts accepted, possibly without the user having touched anything.
        DoBootCallback();
        return;
    }
    curReadState = PrivacyPolicyState;
    SetUIState(PrivacyPolicyState);
    CheckBootReadFullPrivacyPolicy(false);
}

bool UIUserAgreementMain::CheckBootReadFullUserAgreement(bool showPrompt) {
    // The flag is passed by reference and updated either way; `showPrompt` decides only whether an
    // unread text brings up the prompt.
    const bool read = ReadToEnd(labelUserAgreementContent, hadReadFullUserAgreement);
    if (!read && showPrompt)
        ShowReadPrompt();
    return read;
}

bool UIUserAgreementMain::CheckBootReadFullPrivacyPolicy(bool showPrompt) {
    const bool read = ReadToEnd(labelPrivacyPolicyContent, hadReadFullPrivacyPolicy);
    if (!read && showPrompt)
        ShowReadPrompt();
    return read;
}

void UIUserAgreementMain::ShowReadPrompt() {
    SetUIState(ReadPromptState);
    // The number of the current state is appended to the key, so each text has its own prompt
    // wording.
    SetTitle(labelReadPrompt, "UserAgreement_ReadPrompt" + std::to_string(curReadState));
}

void UIUserAgreementMain::SetUIState(int state) {
    SetPage(ctrlState, state);
}

void UIUserAgreementMain::SetPrivacyPolicyPreviewVisible(bool visible) {
    if (labelPrivacyPolicyPreview)
        labelPrivacyPolicyPreview->set_visible(visible);
}

void UIUserAgreementMain::DoBootCallback() {
    CoroutineManager::GenerateObject("CoroutineManager");
    // The coroutine captures this reference, so the panel object outlives the Close inside it.
    const Ref<UIUserAgreementMain> self = this;
    CoroutineManager::Ins()->StartCoroutine(Routine::From([self]() -> Routine {
        // The callback is taken out before Close, because Dispose clears the field. Taking it also
        // means that a second run finds none and calls nothing.
        const Action callback = std::exchange(self->_bootCallback, nullptr);
        if (links::Boot* boot = links::Boot::Find())
            boot->SetUIInitText(std::nullopt);
        // Another panel may have been shown in the meantime; that one must stay open.
        if (_ins == self)
            Close();
        // Yields once, so the callback runs when the coroutine is resumed, after the panel has
        // gone.
        co_yield nullptr;
        if (callback)
            callback();
    }));
}

void UIUserAgreementMain::OnClickBtnAgreeUserAgreement() {
    // An unread text brings up the prompt and nothing is recorded, so the user has to return and
    // finish reading.
    if (!CheckBootReadFullUserAgreement(true))
        return;
    UserAgreementUtil::set_isUserAgreementRead(true);
    CheckBootPrivacyPolicy();
}

void UIUserAgreementMain::OnClickBtnRefuseUserAgreement() {
    // Quits without recording anything, so the agreement still counts as not accepted.
    links::QuitApplication();
}

void UIUserAgreementMain::OnClickBtnAgreePrivacyPolicy() {
    if (!CheckBootReadFullPrivacyPolicy(true))
        return;
    UserAgreementUtil::set_isPrivacyPolicyRead(true);
    DoBootCallback();
}

void UIUserAgreementMain::OnClickBtnRefusePrivacyPolicy() {
    // The acceptance of the user agreement, recorded one step earlier, is not withdrawn.
    links::QuitApplication();
}

void UIUserAgreementMain::OnClickBtnUserAgreementSure() {
    // Closes the panel without running a boot callback, unlike the agree buttons, whose path ends
    // in DoBootCallback.
    Close();
}

void UIUserAgreementMain::OnClickBtnPrivacyPolicySure() {
    Close();
}

void UIUserAgreementMain::OnClickBtnReadPromptSure() {
    SetUIState(curReadState);
}

void UIUserAgreementMain::OnClickPrivacyPolicyPreviewBtnSure() {
    // Hides just the inner preview; the agreement page beneath it and its read flag stay as they
    // were.
    SetPrivacyPolicyPreviewVisible(false);
}

void UIUserAgreementMain::OnClickUserAgreementContentLink(Toolkit::EventContext& context) {
    const std::string target = LinkTarget(context);
    if (target.empty())
        return;
    // This target is a name inside the panel, not an address: it lays the policy over the
    // agreement, so the user can consult it without leaving the flow. Other targets are handed to
    // the device.
    if (target == "privacy_policy")
        SetPrivacyPolicyPreviewVisible(true);
    else
        device::Urls().Open(target);
}

void UIUserAgreementMain::OnClickPrivacyPolicyContentLink(Toolkit::EventContext& context) {
    const std::string target = LinkTarget(context);
    if (!target.empty())
        device::Urls().Open(target);
}

void UIUserAgreementMain::OnScrollUserAgreement() {
    // Passes false, since a prompt during scrolling would interrupt the reading it asks for.
    CheckBootReadFullUserAgreement(false);
}

void UIUserAgreementMain::OnScrollPrivacyPolicy() {
    CheckBootReadFullPrivacyPolicy(false);
}
