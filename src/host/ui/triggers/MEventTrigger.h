#pragma once

#include "engine/pointer/EventTrigger.h"
#include "host/ui/triggers/PointerHandlers.h"
#include "lua/LuaReference.h"

/// Binds callbacks to the pointer events of its object, and to hover and pressing. A function with its table is
/// called as `callback(luaTable, eventData)`, through one wrapper for each pair.
class MEventTrigger : public EventTrigger, public IPointerHoverHandler, public IPointerPressingHandler {
public:
    /// Lets scripts tell this generation of the component.
    static inline int version = 2;

    NOT_SERIALIZED Ref<CallbackEvent> onHover = New<CallbackEvent>();
    NOT_SERIALIZED Ref<CallbackEvent> onPressing = New<CallbackEvent>();

    /// Adds a trigger when the object has none.
    static Ref<MEventTrigger> Get(SceneObject& go);
    static Ref<MEventTrigger> Get(Component& component);
    /// Destroys the object's trigger at the end of the frame. True when there was one.
    static bool Release(SceneObject& go);
    static bool Release(Component& component);

    /// The first entry of the type, if any.
    Ref<Entry> GetTrigger(EventTriggerType eventID) const;
    /// Gives the type's entry, which is made when there is none.
    Ref<Entry> Add(EventTriggerType eventID, const CallbackEvent::Listener& callback);
    Ref<Entry> Add(EventTriggerType eventID, const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    /// True when an entry of the type exists; the last form also needs the pair's wrapper.
    bool RemoveAll(EventTriggerType eventID);
    bool Remove(EventTriggerType eventID, const CallbackEvent::Listener& callback);
    bool Remove(EventTriggerType eventID, const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    /// Drops the entries and every listener, those of hover and pressing too.
    void Clear();

    void AddHover(const CallbackEvent::Listener& callback);
    void AddHover(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    void RemoveHover(const CallbackEvent::Listener& callback);
    void RemoveHover(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    void ClearHover();

    void AddPressing(const CallbackEvent::Listener& callback);
    void AddPressing(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    void RemovePressing(const CallbackEvent::Listener& callback);
    void RemovePressing(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    void ClearPressing();

    Ref<Entry> AddPointerClick(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    bool RemovePointerClick(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable);
    /// The arguments are not used.
    bool RemoveAllPointerClick(const Ref<LuaFunction>& callback = nullptr, const Ref<LuaTable>& luaTable = nullptr);

    void OnPointerHover(PointerEventData& eventData) override;
    void OnPointerPressing(PointerEventData& eventData) override;

protected:
    void OnDestroy() override;
};
