#pragma once

#include "engine/pointer/EventHandler.h"
#include "host/ui/triggers/OverrideInputModule.h"
#include "lua/LuaReference.h"

/// Reports each frame in which the first two fingers both drag on its object, having begun outside the UI.
class DoubleFingerEventTrigger : public Behaviour, public IEventHandler {
public:
    /// Pixels: the fingers' positions, their moves in this frame, and the second move less the first.
    class Data : public RefCounted {
    public:
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        float dx0 = 0.0f;
        float dy0 = 0.0f;
        float dx1 = 0.0f;
        float dy1 = 0.0f;
        float deltaX = 0.0f;
        float deltaY = 0.0f;
    };

    /// Whether more than two fingers may be down.
    bool allowMultipleFinger = true;
    NOT_SERIALIZED Delegate<void(Ref<Data>)> onDrag;

    /// Adds a trigger when the object has none.
    static Ref<DoubleFingerEventTrigger> Get(SceneObject& go);
    static Ref<DoubleFingerEventTrigger> Get(Component& component);

    /// Absent unless the event system runs an `OverrideInputModule`.
    PROPERTY Ref<OverrideInputModule> inputModule();
    /// The one record that every report reuses.
    PROPERTY Ref<Data> data() const;

    void AddDrag(const Delegate<void(Ref<Data>)>& callback);
    void AddDrag(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    void RemoveDrag(const Delegate<void(Ref<Data>)>& callback);
    /// The table keeps its record of the wrapper.
    void RemoveDrag(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    void ClearDrag();

    void OnBeginDrag(PointerEventData& eventData);
    void OnDrag(PointerEventData& eventData);
    void OnEndDrag(PointerEventData& eventData);

    bool TakesEvent(EventTriggerType type) const override;
    void OnEvent(EventTriggerType type, BaseEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    void ProcessFingerPair();
    /// The record of touch number `index`, when that finger has made a valid drag in this frame.
    Ref<PointerEventData> DraggingPointer(int index);

    Ref<OverrideInputModule> _inputModule;
    /// By finger id: the frame of its last drag event, and whether its drag began outside the UI.
    Map<int, int> touchTagDic;
    Map<int, bool> touchValidDic;
    Ref<Data> _data = New<Data>();
};
