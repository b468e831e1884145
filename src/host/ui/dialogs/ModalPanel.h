#pragma once

#include "engine/toolkit/Panel.h"

namespace Toolkit {
class Button;
class Label;
class TextField;
} // namespace Toolkit

/// The dialog of the native code: a title, a text, one or two buttons, and optionally a tip and a toggle.
/// An empty button text stands for the language's "cancel" on the left and "OK" on the right.
class ModalPanel : public Toolkit::Panel {
public:
    /// Each gives nothing when the dialog's item cannot be created.
    static Ref<ModalPanel> Show();
    static Ref<ModalPanel> Show(const std::string& strContent, const std::string& strBtnLeft = "",
                                const std::string& strBtnRight = "", const Action& callbackLeft = nullptr,
                                const Action& callbackRight = nullptr, bool disposeOnClose = true);
    static Ref<ModalPanel> ShowOneBtn(const std::string& strContent, const std::string& strBtnRight = "",
                                      const Action& callbackRight = nullptr, bool disposeOnClose = true);
    static void DisposeAllPanels();

    ModalPanel& SetData(const std::string& strContent, const std::string& strBtnLeft, const std::string& strBtnRight,
                        const Action& callbackLeft, const Action& callbackRight, bool disposeOnClose);
    ModalPanel& SetData(const std::string& strContent, const std::string& strBtnRight, const Action& callbackRight,
                        bool disposeOnClose);
    ModalPanel& SetTitle(const std::string& title);
    ModalPanel& SetBtnLeftVisible(bool visible);
    ModalPanel& SetBtnRightVisible(bool visible);
    ModalPanel& SetDisposeOnClose(bool disposeOnClose);
    PROPERTY bool disposeOnClose() const;

    /// Only the player's changes call `callbackToggle`.
    ModalPanel& OpenToggle(const Delegate<void(bool)>& callbackToggle, bool toggleValue, const std::string& toggleTip);
    ModalPanel& CloseToggle();
    ModalPanel& OpenTip(const std::string& tip);
    ModalPanel& CloseTip();

    ALLOW_DESTROYED void Dispose() override;
    virtual void OnCreate();
    /// Drops the callbacks and leaves the parent.
    virtual void Close();
    virtual void CloseAndDispose();
    /// A button's callback runs after the dialog has closed.
    virtual void OnClickBtnLeft();
    virtual void OnClickBtnRight();

private:
    void OnChangeToggle();

    static inline HashSet<Ref<ModalPanel>> _activePanelSet;

    Action _callbackLeft;
    Action _callbackRight;
    Delegate<void(bool)> _callbackToggle;
    Ref<Toolkit::Button> _btnLeft;
    Ref<Toolkit::Button> _btnRight;
    Ref<Toolkit::Button> _btnToggle;
    Ref<Toolkit::Label> _labelTitle;
    Ref<Toolkit::TextField> _textContent;
    Ref<Toolkit::TextField> _textTip;
    Ref<Toolkit::Controller> _controllerState;
    bool _disposeOnClose = true;
};
