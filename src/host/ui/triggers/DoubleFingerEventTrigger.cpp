/*
 * Turns the drag events of single pointers into one report for two fingers. A drag's beginning
 * marks its finger as valid if it was not on the UI, and each later drag event stamps the finger
 * with the frame number and then tries to complete the pair. The report goes out through the
 * delegate once the first two touches are both valid and stamped in the current frame.
 */
#include "host/ui/triggers/DoubleFingerEventTrigger.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/toolkit/Stage.h"
#include "host/scripthost/callbacks/Wrappers.h"

Ref<DoubleFingerEventTrigger> DoubleFingerEventTrigger::Get(SceneObject& go) {
    return go.GetOrAddComponent<DoubleFingerEventTrigger>();
}

Ref<DoubleFingerEventTrigger> DoubleFingerEventTrigger::Get(Component& component) {
    return Get(component.gameObject());
}

Ref<OverrideInputModule> DoubleFingerEventTrigger::inputModule() {
    // Only a module that was found is kept; while there is none, each call looks again.
    if (!_inputModule) {
        const Ref<EventSystem> system = EventSystem::current();
        _inputModule = system ? Cast<OverrideInputModule>(system->currentInputModule()) : nullptr;
    }
    return _inputModule;
}

Ref<DoubleFingerEventTrigger::Data> DoubleFingerEventTrigger::data() const {
    return _data;
}

void DoubleFingerEventTrigger::AddDrag(const Delegate<void(Ref<Data>)>& callback) {
    onDrag += callback;
}

void DoubleFingerEventTrigger::AddDrag(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable) {
    AddDrag(wrappers::FindOrCreate(callback, luaTable));
}

void DoubleFingerEventTrigger::RemoveDrag(const Delegate<void(Ref<Data>)>& callback) {
    onDrag -= callback;
}

void DoubleFingerEventTrigger::RemoveDrag(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable) {
    RemoveDrag(wrappers::Find(callback, luaTable));
}

void DoubleFingerEventTrigger::ClearDrag() {
    onDrag = nullptr;
}

void DoubleFingerEventTrigger::OnDestroy() {
    ClearDrag();
}

bool DoubleFingerEventTrigger::TakesEvent(EventTriggerType type) const {
    return type == EventTriggerType::BeginDrag || type == EventTriggerType::Drag || type == EventTriggerType::EndDrag;
}

void DoubleFingerEventTrigger::OnEvent(EventTriggerType type, BaseEventData& eventData) {
    // The cast throws for event data of another kind, and the last branch relies on TakesEvent
    // admitting just three types.
    auto& pointer = dynamic_cast<PointerEventData&>(eventData);
    if (type == EventTriggerType::BeginDrag)
        OnBeginDrag(pointer);
    else if (type == EventTriggerType::Drag)
        OnDrag(pointer);
    else
        OnEndDrag(pointer);
}

void DoubleFingerEventTrigger::OnBeginDrag(PointerEventData& eventData) {
    // A drag that begins on the UI writes nothing, and its finger still counts as invalid: its
    // flag is either absent or false from its last end.
    if (!Toolkit::Stage::isTouchOnUI())
        touchValidDic.Set(eventData.pointerId, true);
}

void DoubleFingerEventTrigger::OnDrag(PointerEventData& eventData) {
    // The stamp must come before the pair is checked, or this finger would look idle in its own
    // event.
    touchTagDic.Set(eventData.pointerId, Time::frameCount());
    ProcessFingerPair();
}

void DoubleFingerEventTrigger::OnEndDrag(PointerEventData& eventData) {
    // Finger ids are used again, so the next drag with this id has to earn its own valid mark.
    touchValidDic.Set(eventData.pointerId, false);
}

Ref<PointerEventData> DoubleFingerEventTrigger::DraggingPointer(int index) {
    const int finger = Input::GetTouch(index).fingerId;
    // If both fingers drag in frame 100, the first event finds the other finger's stamp still at
    // 99 and reports nothing. The second event finds 100 on both and reports.
    if (touchTagDic.GetOr(finger, 0) != Time::frameCount() || !touchValidDic.GetOr(finger, false))
        return nullptr;
    const Ref<OverrideInputModule> module = inputModule();
    return module ? module->GetPointerData(finger) : nullptr;
}

void DoubleFingerEventTrigger::ProcessFingerPair() {
    // This also guards the touch indexes 0 and 1 used below. With three fingers down and multiple
    // fingers allowed, the third is ignored as a source of positions.
    if (Input::touchCount() < 2 || (Input::touchCount() > 2 && !allowMultipleFinger))
        return;
    const Ref<PointerEventData> first = DraggingPointer(0);
    const Ref<PointerEventData> second = DraggingPointer(1);
    if (!first || !second)
        return;
    // The same record is overwritten by each report, so a listener that needs the values later
    // must copy them.
    _data->x0 = first->position.x;
    _data->y0 = first->position.y;
    _data->x1 = second->position.x;
    _data->y1 = second->position.y;
    _data->dx0 = first->delta.x;
    _data->dy0 = first->delta.y;
    _data->dx1 = second->delta.x;
    _data->dy1 = second->delta.y;
    // Movement that both fingers share cancels out: moves of 4 and 4 give 0, while -3 and 5 give
    // 8.
    _data->deltaX = _data->dx1 - _data->dx0;
    _data->deltaY = _data->dy1 - _data->dy0;
    onDrag(_data);
}
