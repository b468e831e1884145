#include "engine/toolkit/Events.h"

#include "core/Log.h"
#include "engine/toolkit/Stage.h"

namespace Toolkit {

void EventContext::CaptureTouch() {
    if (const Ref<Stage> stage = Stage::Find(); stage && sender)
        stage->CaptureTouch(inputEvent->touchId, *sender);
}

EventListener::EventListener(EventDispatcher& owner, std::string_view type) : m_owner(&owner), m_type(type) {}

void EventListener::Add(const EventHandler& handler) {
    if (!handler)
        return;
    m_handlers -= handler;
    m_handlers += handler;
}

void EventListener::Remove(const EventHandler& handler) {
    m_handlers -= handler;
}

void EventListener::Call(const Variant& data) {
    if (const Ref<EventDispatcher> owner = m_owner.Lock()) {
        const Ref<EventContext> context = owner->NewContext(m_type, data);
        owner->Deliver(*context);
    }
}

EventListener& EventDispatcher::Listener(std::string_view type) {
    for (const Ref<EventListener>& listener : m_listeners)
        if (listener->type() == type)
            return *listener;
    return *m_listeners.emplace_back(New<EventListener>(*this, type));
}

void EventDispatcher::Dispatch(std::string_view type, const Variant& data) {
    const Ref<EventContext> context = NewContext(type, data);
    Deliver(*context);
}

void EventDispatcher::ClearListeners() {
    for (const Ref<EventListener>& listener : m_listeners)
        listener->Clear();
}

void EventDispatcher::Deliver(EventContext& context) {
    const Ref<EventDispatcher> self(this);
    context.sender = self;
    logging::Guarded([&] { OnEvent(context); });
    if (!IsAlive())
        return;
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        if (m_listeners[i]->type() != context.type)
            continue;
        // A snapshot: handlers added or removed by a handler take effect from the next event.
        const EventHandler handlers = m_listeners[i]->m_handlers;
        for (const Ref<Callable>& handler : delegates::Handlers(handlers.shared())) {
            const EventHandler call{handler};
            logging::Guarded([&] { call(context); });
            if (!IsAlive())
                return;
        }
        break;
    }
}

Ref<EventContext> EventDispatcher::NewContext(std::string_view type, const Variant& data) {
    const Ref<EventContext> context = New<EventContext>();
    context->type = std::string(type);
    context->initiator = Ref<EventDispatcher>(this);
    context->data = data;
    if (const Ref<Stage> stage = Stage::Find())
        context->inputEvent = Ref<InputEvent>(&stage->inputEvent());
    return context;
}

} // namespace Toolkit
