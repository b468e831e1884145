/*
 * Finds the object that takes an event and delivers events to one object's handlers, both by way
 * of `ForEachHandler`.
 */
#include "engine/pointer/EventHandler.h"

namespace pointer {

Ref<SceneObject> FindTaker(const Ref<SceneObject>& start, EventTriggerType type) {
    for (Ref<Transform> node = start ? &start->transform() : nullptr; node; node = node->parent()) {
        bool taken = false;
        // The visitor cannot end the loop, so all running handlers are asked and one yes is
        // enough.
        ForEachHandler<IEventHandler>(&node->gameObject(),
                                      [&](IEventHandler& handler) { taken |= handler.TakesEvent(type); });
        if (taken)
            return &node->gameObject();
    }
    return nullptr;
}

void Send(const Ref<SceneObject>& target, EventTriggerType type, BaseEventData& data) {
    ForEachHandler<IEventHandler>(target, [&](IEventHandler& handler) {
        // Asked for each handler, since others on the same object may not take this type.
        if (handler.TakesEvent(type))
            handler.OnEvent(type, data);
    });
}

} // namespace pointer
