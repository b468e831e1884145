#pragma once

#include "core/Log.h"
#include "engine/pointer/EventData.h"
#include "engine/scene/Behaviour.h"

/// A second base for a behaviour that wants the event system's events. An event goes to the nearest object, from
/// the one that was hit upward, on which an enabled behaviour takes its type.
class NATIVE_ONLY IEventHandler {
public:
    virtual bool TakesEvent(EventTriggerType type) const = 0;
    /// `data` is a `PointerEventData`, except for the events of the selection.
    virtual void OnEvent(EventTriggerType type, BaseEventData& data) = 0;

protected:
    ~IEventHandler() = default;
};

namespace pointer {

/// Calls `visit` for each running behaviour of `target` that is a `Handler`. An error is logged and the rest go on.
template <class Handler, class Visitor>
void ForEachHandler(const Ref<SceneObject>& target, const Visitor& visit) {
    if (!target)
        return;
    for (const Ref<Component>& component : std::vector(target->components())) {
        const Ref<Behaviour> behaviour = Cast<Behaviour>(component);
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && behaviour && behaviour->isActiveAndEnabled())
            logging::Guarded([&] { visit(*handler); });
    }
}

/// `start` or its nearest ancestor that takes the event; absent when none does.
Ref<SceneObject> FindTaker(const Ref<SceneObject>& start, EventTriggerType type);

/// To the handlers of `target` alone, which may be absent.
void Send(const Ref<SceneObject>& target, EventTriggerType type, BaseEventData& data);

} // namespace pointer
