#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Delegate.h"
#include "engine/math/Vector2.h"

namespace Toolkit {

class EventDispatcher;

/// The touch, or mouse action, that an event is about. Positions are stage pixels from the top left.
class InputEvent : public RefCounted {
public:
    float x = 0.0f;
    float y = 0.0f;
    /// The finger id; 0 for the mouse.
    int touchId = 0;
    bool isMouse = false;
    /// 0 left, 1 right, 2 middle.
    int button = 0;
    /// Wheel steps; positive scrolls toward the end.
    float wheelDelta = 0.0f;

    PROPERTY Vector2 position() const { return {x, y}; }
};

/// What a handler is told.
class EventContext : public RefCounted {
public:
    READONLY std::string type;
    /// Whose listener is running.
    READONLY Ref<EventDispatcher> sender;
    /// Where the event began; it differs from `sender` while the event bubbles.
    READONLY Ref<EventDispatcher> initiator;
    /// The latest input; never absent.
    READONLY Ref<InputEvent> inputEvent = New<InputEvent>();
    Variant data;
    READONLY bool stopped = false;

    /// The event goes to no further ancestor.
    void StopPropagation() { stopped = true; }
    /// The moves and the end of this touch keep coming to `sender`, wherever the finger goes.
    void CaptureTouch();
};

using EventHandler = Delegate<void(EventContext&)>;

/// The handlers of one event type on one object. They run in the order added; an error in one is logged and the
/// others still run.
class EventListener : public RefCounted {
public:
    NATIVE_ONLY EventListener(EventDispatcher& owner, std::string_view type);

    PROPERTY const std::string& type() const { return m_type; }
    PROPERTY bool isEmpty() const { return !m_handlers; }

    /// A handler that is there already moves to the end.
    void Add(const EventHandler& handler);
    void Remove(const EventHandler& handler);
    /// Makes `handler` the only one.
    void Set(const EventHandler& handler) { m_handlers = handler; }
    void Clear() { m_handlers = nullptr; }
    /// For handlers that take no context.
    NATIVE_ONLY void AddAction(const Action& action) { Add(action.shared()); }
    NATIVE_ONLY void RemoveAction(const Action& action) { Remove(action.shared()); }

    /// Raises the event on the owner alone.
    void Call(const Variant& data = {});

private:
    friend class EventDispatcher;

    Weak<EventDispatcher> m_owner;
    std::string m_type;
    EventHandler m_handlers;
};

/// Something that raises events by type name.
class EventDispatcher : public RefCounted {
public:
    /// The listener of the type, which is made on first use.
    EventListener& Listener(std::string_view type);
    void Dispatch(std::string_view type, const Variant& data = {});
    void ClearListeners();

    /// Runs `OnEvent` and the handlers as one station of `context`'s way.
    NATIVE_ONLY void Deliver(EventContext& context);
    NATIVE_ONLY Ref<EventContext> NewContext(std::string_view type, const Variant& data);

protected:
    EventDispatcher() = default;

    /// The object's own reaction. It runs before the handlers, and scripts cannot remove it.
    NATIVE_ONLY virtual void OnEvent(EventContext& /*context*/) {}

private:
    std::vector<Ref<EventListener>> m_listeners;
};

/// The type names of the input events.
namespace events {
inline constexpr std::string_view kTouchBegin = "onTouchBegin";
inline constexpr std::string_view kTouchMove = "onTouchMove";
inline constexpr std::string_view kTouchEnd = "onTouchEnd";
inline constexpr std::string_view kClick = "onClick";
inline constexpr std::string_view kMouseWheel = "onMouseWheel";
inline constexpr std::string_view kAddedToStage = "onAddedToStage";
inline constexpr std::string_view kRemovedFromStage = "onRemovedFromStage";
inline constexpr std::string_view kChanged = "onChanged";
} // namespace events

} // namespace Toolkit
