#include "host/scripthost/variants/BridgeBhvrEventTrigger.h"

#include "engine/toolkit/Stage.h"

namespace {

using Handler = void (BridgeBhvrEventTrigger::*)(PointerEventData&);

Handler HandlerOf(EventTriggerType type) {
    switch (type) {
    case EventTriggerType::PointerDown:
        return &BridgeBhvrEventTrigger::OnPointerDown;
    case EventTriggerType::PointerUp:
        return &BridgeBhvrEventTrigger::OnPointerUp;
    case EventTriggerType::PointerClick:
        return &BridgeBhvrEventTrigger::OnPointerClick;
    case EventTriggerType::PointerEnter:
        return &BridgeBhvrEventTrigger::OnPointerEnter;
    case EventTriggerType::PointerExit:
        return &BridgeBhvrEventTrigger::OnPointerExit;
    case EventTriggerType::BeginDrag:
        return &BridgeBhvrEventTrigger::OnBeginDrag;
    case EventTriggerType::EndDrag:
        return &BridgeBhvrEventTrigger::OnEndDrag;
    case EventTriggerType::Drag:
        return &BridgeBhvrEventTrigger::OnDrag;
    default:
        return nullptr;
    }
}

} // namespace

void BridgeBhvrEventTrigger::OnBind() {
    BridgeBhvrBase::OnBind();
    _pointerDown = FindFunction("OnPointerDown");
    _pointerUp = FindFunction("OnPointerUp");
    _pointerClick = FindFunction("OnPointerClick");
    _pointerEnter = FindFunction("OnPointerEnter");
    _pointerExit = FindFunction("OnPointerExit");
    _beginDrag = FindFunction("OnBeginDrag");
    _endDrag = FindFunction("OnEndDrag");
    _drag = FindFunction("OnDrag");
}

void BridgeBhvrEventTrigger::OnUnbind() {
    _pointerDown = _pointerUp = _pointerClick = _pointerEnter = _pointerExit = _beginDrag = _endDrag = _drag = nullptr;
    BridgeBhvrBase::OnUnbind();
}

void BridgeBhvrEventTrigger::OnPointerDown(PointerEventData& eventData) {
    ForwardUnlessOnUi(_pointerDown, eventData);
}

void BridgeBhvrEventTrigger::OnPointerUp(PointerEventData& eventData) {
    ForwardUnlessOnUi(_pointerUp, eventData);
}

void BridgeBhvrEventTrigger::OnPointerClick(PointerEventData& eventData) {
    ForwardUnlessOnUi(_pointerClick, eventData);
}

void BridgeBhvrEventTrigger::OnPointerEnter(PointerEventData& eventData) {
    ForwardUnlessOnUi(_pointerEnter, eventData);
}

void BridgeBhvrEventTrigger::OnPointerExit(PointerEventData& eventData) {
    ForwardUnlessOnUi(_pointerExit, eventData);
}

void BridgeBhvrEventTrigger::OnBeginDrag(PointerEventData& eventData) {
    ForwardUnlessOnUi(_beginDrag, eventData);
}

void BridgeBhvrEventTrigger::OnEndDrag(PointerEventData& eventData) {
    ForwardUnlessOnUi(_endDrag, eventData);
}

void BridgeBhvrEventTrigger::OnDrag(PointerEventData& eventData) {
    ForwardUnlessOnUi(_drag, eventData);
}

bool BridgeBhvrEventTrigger::TakesEvent(EventTriggerType type) const {
    return HandlerOf(type) != nullptr;
}

void BridgeBhvrEventTrigger::OnEvent(EventTriggerType type, BaseEventData& eventData) {
    (this->*HandlerOf(type))(dynamic_cast<PointerEventData&>(eventData));
}

void BridgeBhvrEventTrigger::ForwardUnlessOnUi(const Ref<LuaFunction>& function, PointerEventData& eventData) const {
    if (ignoreUiEvent || !Toolkit::Stage::isTouchOnUI())
        Forward(function, eventData);
}
