#pragma once

#include "engine/pointer/EventHandler.h"

/// Listeners that run in the order added. A removed one is let go of at once.
class CallbackEvent : public RefCounted {
public:
    using Listener = Delegate<void(Ref<BaseEventData>)>;

    PROPERTY int listenerCount() const { return static_cast<int>(delegates::Handlers(m_listeners.shared()).size()); }

    void AddListener(const Listener& listener) { m_listeners += listener; }
    /// Removes every occurrence.
    void RemoveListener(const Listener& listener);
    void RemoveAllListeners() { m_listeners = nullptr; }
    /// Lets go of the listeners that can no longer be called because their Lua environment has closed.
    void Compact();
    void Invoke(const Ref<BaseEventData>& data) const { m_listeners(data); }

private:
    Listener m_listeners;
};

/// Takes every event that reaches its object, and raises the entries of that type.
class EventTrigger : public Behaviour, public IEventHandler {
public:
    class Entry : public RefCounted {
    public:
        EventTriggerType eventID = EventTriggerType::PointerClick;
        NOT_SERIALIZED Ref<CallbackEvent> callback = New<CallbackEvent>();
    };

    List<Ref<Entry>> triggers;

    NATIVE_ONLY bool TakesEvent(EventTriggerType /*type*/) const override { return true; }
    void OnEvent(EventTriggerType type, BaseEventData& data) override;
};
