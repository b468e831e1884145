/*
 * Builds the common dialog with one or two buttons, an optional toggle and a tip line. Show
 * creates a dialog and registers it in _activePanelSet, SetData fills it, and the setters return
 * the dialog so that calls can be chained. A button click closes the dialog and then runs its
 * callback. Close disposes the dialog only if _disposeOnClose is set; otherwise it is merely
 * detached, stays in the set and can be filled and given a parent again. DisposeAllPanels ends
 * them all.
 */
#include "host/ui/dialogs/ModalPanel.h"

#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/TextField.h"
#include "host/services/links/Links.h"
#include "host/ui/language/LanguageManager.h"
#include "host/ui/manager/UIManager.h"

namespace {

constexpr int kPlainPage = 0;
constexpr int kTogglePage = 1;

// An empty text stands for the default, so a caller cannot ask for a blank caption this way.
std::string TextOrDefault(const std::string& text, const char* defaultKey) {
    return text.empty() ? LanguageManager::Ins().GetString(defaultKey) : text;
}

/// `callback` is a copy, since closing drops the dialog's own.
void CloseThenCall(const Ref<ModalPanel>& dialog, const Action callback) {
    // Closing comes first so that the callback is free to open or dispose dialogs. The repair's
    // confirmation relies on this: its callback calls DisposeAllPanels, and by then the dialog has
    // already left the set.
    dialog->Close();
    callback();
}

} // namespace

// Returns a dialog with its title but without content or callbacks, or null if the panel could not
// be created. The overloads below pass that null on to their callers.
Ref<ModalPanel> ModalPanel::Show() {
    const Ref<ModalPanel> dialog = UIManager::Ins->CreateBuildInUI<ModalPanel>("Base", "ModelPanel");
    if (dialog)
        dialog->OnCreate();
    return dialog;
}

Ref<ModalPanel> ModalPanel::Show(const std::string& strContent, const std::string& strBtnLeft,
                                 const std::string& strBtnRight, const Action& callbackLeft,
                                 const Action& callbackRight, bool disposeOnClose) {
    const Ref<ModalPanel> dialog = Show();
    if (dialog)
        dialog->SetData(strContent, strBtnLeft, strBtnRight, callbackLeft, callbackRight, disposeOnClose);
    return dialog;
}

Ref<ModalPanel> ModalPanel::ShowOneBtn(const std::string& strContent, const std::string& strBtnRight,
                                       const Action& callbackRight, bool disposeOnClose) {
    const Ref<ModalPanel> dialog = Show();
    if (dialog)
        dialog->SetData(strContent, strBtnRight, callbackRight, disposeOnClose);
    return dialog;
}

void ModalPanel::DisposeAllPanels() {
    // Works on a copy, because Dispose removes the dialog from the set and would disturb a loop
    // over it. The copied references also keep the dialogs alive meanwhile.
    std::vector<Ref<ModalPanel>> dialogs;
    for (const Ref<ModalPanel>& dialog : _activePanelSet)
        dialogs.push_back(dialog);
    for (const Ref<ModalPanel>& dialog : dialogs) {
        if (dialog && dialog->_disposeOnClose)
            dialog->Close();
        else if (dialog)
            dialog->Dispose();
    }
    _activePanelSet.Clear();
}

ModalPanel& ModalPanel::SetData(const std::string& strContent, const std::string& strBtnLeft,
                                const std::string& strBtnRight, const Action& callbackLeft, const Action& callbackRight,
                                bool disposeOnClose) {
    _callbackLeft = callbackLeft;
    _callbackRight = callbackRight;
    _textContent->set_text(strContent);
    _btnLeft->set_title(TextOrDefault(strBtnLeft, "Base_ButtonCancel"));
    _btnRight->set_title(TextOrDefault(strBtnRight, "Base_ButtonSure"));
    // Visibility is set again each time, since an earlier one-button SetData may have hidden the
    // left button.
    return SetBtnLeftVisible(true).SetBtnRightVisible(true).SetDisposeOnClose(disposeOnClose);
}

ModalPanel& ModalPanel::SetData(const std::string& strContent, const std::string& strBtnRight,
                                const Action& callbackRight, bool disposeOnClose) {
    // Drops the callback of an earlier two-button use of the same dialog.
    _callbackLeft = nullptr;
    _callbackRight = callbackRight;
    _textContent->set_text(strContent);
    _btnRight->set_title(TextOrDefault(strBtnRight, "Base_ButtonSure"));
    return SetBtnLeftVisible(false).SetBtnRightVisible(true).SetDisposeOnClose(disposeOnClose);
}

ModalPanel& ModalPanel::SetTitle(const std::string& title) {
    _labelTitle->set_title(title);
    return *this;
}

ModalPanel& ModalPanel::SetBtnLeftVisible(bool visible) {
    _btnLeft->set_visible(visible);
    return *this;
}

ModalPanel& ModalPanel::SetBtnRightVisible(bool visible) {
    _btnRight->set_visible(visible);
    return *this;
}

// Decides whether Close ends the dialog or just takes it off its parent. It is read when Close
// runs, so it can be changed while the dialog is open.
ModalPanel& ModalPanel::SetDisposeOnClose(bool disposeOnClose) {
    _disposeOnClose = disposeOnClose;
    return *this;
}

bool ModalPanel::disposeOnClose() const {
    return _disposeOnClose;
}

ModalPanel& ModalPanel::OpenToggle(const Delegate<void(bool)>& callbackToggle, bool toggleValue,
                                   const std::string& toggleTip) {
    _controllerState->SelectQuietly(kTogglePage);
    // The callback is emptied while the starting value is set and stored afterwards, so neither
    // the old nor the new one is told of a change the user did not make.
    _callbackToggle = nullptr;
    _btnToggle->set_selected(toggleValue);
    _callbackToggle = callbackToggle;
    _btnToggle->set_title(toggleTip);
    return *this;
}

ModalPanel& ModalPanel::CloseToggle() {
    _controllerState->SelectQuietly(kPlainPage);
    _callbackToggle = nullptr;
    return *this;
}

ModalPanel& ModalPanel::OpenTip(const std::string& tip) {
    _textTip->set_text(tip);
    return *this;
}

ModalPanel& ModalPanel::CloseTip() {
    _textTip->set_text("");
    return *this;
}

void ModalPanel::Dispose() {
    // Removing the dialog from the set may release the last other reference; this one keeps the
    // object alive to the end of the method.
    const Ref<ModalPanel> self = this;
    Panel::Dispose();
    _activePanelSet.Remove(self);
}

void ModalPanel::OnCreate() {
    // Registered before it has a parent, so DisposeAllPanels also reaches a dialog that was never
    // put on screen.
    _activePanelSet.Add(this);
    // Without a boot there is no panel to lie in, and the caller gives the dialog its parent.
    if (links::Boot* boot = links::Boot::Find())
        boot->AddToBootUI(*this);

    // SetData and the setters use these children directly, so OnCreate must run before them and
    // the panel's design must keep these names.
    _btnLeft = GetChildAs<Toolkit::Button>("btnLeft");
    _btnRight = GetChildAs<Toolkit::Button>("btnRight");
    _btnToggle = GetChildAs<Toolkit::Button>("btnToggle");
    _labelTitle = GetChildAs<Toolkit::Label>("labelTitle");
    _textContent = GetChildAs<Toolkit::TextField>("textContent");
    _textTip = GetChildAs<Toolkit::TextField>("textTip");
    _controllerState = GetController("state");

    // Connected once for the dialog's life. The handlers read the callback fields at the moment of
    // the click, so SetData can replace callbacks without connecting again.
    _btnLeft->onClick().AddAction({this, &ModalPanel::OnClickBtnLeft});
    _btnRight->onClick().AddAction({this, &ModalPanel::OnClickBtnRight});
    _btnToggle->onChanged().AddAction({this, &ModalPanel::OnChangeToggle});
    SetTitle(LanguageManager::Ins().GetString("Base_DialogTitle"));
}

void ModalPanel::Close() {
    const Ref<ModalPanel> self = this;
    // Dropping the callbacks releases whatever they captured, even when the dialog itself is kept
    // for another use.
    _callbackLeft = _callbackRight = nullptr;
    _callbackToggle = nullptr;
    RemoveFromParent();
    if (_disposeOnClose)
        Dispose();
}

// Ends the dialog for good, even when _disposeOnClose is false and Close alone would keep it.
void ModalPanel::CloseAndDispose() {
    const Ref<ModalPanel> self = this;
    Close();
    if (self)
        Dispose();
}

void ModalPanel::OnClickBtnLeft() {
    // Passing this as a Ref holds the dialog through its own closing, and the callback is copied
    // before Close clears the field.
    CloseThenCall(this, _callbackLeft);
}

void ModalPanel::OnClickBtnRight() {
    CloseThenCall(this, _callbackRight);
}

void ModalPanel::OnChangeToggle() {
    _callbackToggle(_btnToggle->selected());
}
