/*
 * Runs an object's trigger entries that match an event, and prunes the listeners behind them.
 */
#include "engine/pointer/EventTrigger.h"

void CallbackEvent::RemoveListener(const Listener& listener) {
    // Counted once at the start, which gives enough rounds even when all listeners are the same
    // one.
    for (int remaining = listenerCount(); remaining > 0; --remaining)
        m_listeners -= listener;
}

void CallbackEvent::Compact() {
    Listener live;
    for (const Ref<Callable>& listener : delegates::Handlers(m_listeners.shared())) {
        if (listener)
            live += listener;
    }
    m_listeners = live;
}

void EventTrigger::OnEvent(EventTriggerType type, BaseEventData& data) {
    // Loops over a copy, so callbacks may change `triggers` meanwhile.
    for (const Ref<Entry>& entry : triggers.Copy()) {
        if (entry && entry->eventID == type && entry->callback)
            entry->callback->Invoke(&data);
    }
}
