#pragma once

#include "engine/pointer/EventHandler.h"
#include "host/scripthost/bridge/BridgeBhvrTemplate.h"

/// Also forwards the pointer events of its object, with the pointer's record.
class CALL_ORDER(-90) BridgeBhvrEventTrigger : public BridgeBhvrTemplate<BridgeBhvrEventTrigger>, public IEventHandler {
public:
    /// Forwards events even while the touch is on the UI.
    bool ignoreUiEvent = false;

    bool TakesEvent(EventTriggerType type) const override;
    void OnEvent(EventTriggerType type, BaseEventData& eventData) override;

    virtual void OnPointerDown(PointerEventData& eventData);
    virtual void OnPointerUp(PointerEventData& eventData);
    virtual void OnPointerClick(PointerEventData& eventData);
    virtual void OnPointerEnter(PointerEventData& eventData);
    virtual void OnPointerExit(PointerEventData& eventData);
    virtual void OnBeginDrag(PointerEventData& eventData);
    virtual void OnEndDrag(PointerEventData& eventData);
    virtual void OnDrag(PointerEventData& eventData);

protected:
    void OnBind() override;
    void OnUnbind() override;

private:
    void ForwardUnlessOnUi(const Ref<LuaFunction>& function, PointerEventData& eventData) const;

    Ref<LuaFunction> _pointerDown;
    Ref<LuaFunction> _pointerUp;
    Ref<LuaFunction> _pointerClick;
    Ref<LuaFunction> _pointerEnter;
    Ref<LuaFunction> _pointerExit;
    Ref<LuaFunction> _beginDrag;
    Ref<LuaFunction> _endDrag;
    Ref<LuaFunction> _drag;
};
