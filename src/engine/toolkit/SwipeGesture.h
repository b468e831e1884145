#pragma once

#include "engine/toolkit/Widget.h"

namespace Toolkit {

/// Reports a one-finger drag on a widget, or anywhere when the host is the root. Vectors are in the host's units, and
/// each event's data is the input event. The host keeps the gesture until either is disposed.
class SwipeGesture : public EventDispatcher {
public:
    Vector2 velocity;
    /// Since the touch began.
    Vector2 position;
    /// Since the last move.
    Vector2 delta;
    /// A longer drag along either axis raises `onAction` after `onEnd`.
    int actionDistance = 200;

    explicit SwipeGesture(Widget& host);

    PROPERTY Ref<Widget> host() const { return m_host.Lock(); }
    void Enable(bool value);
    void Dispose();

    PROPERTY EventListener& onBegin() { return Listener("onSwipeBegin"); }
    PROPERTY EventListener& onMove() { return Listener("onSwipeMove"); }
    PROPERTY EventListener& onEnd() { return Listener("onSwipeEnd"); }
    PROPERTY EventListener& onAction() { return Listener("onSwipeAction"); }

private:
    void OnTouchBegin(EventContext& context);
    void OnTouchMove(EventContext& context);
    void OnTouchEnd(EventContext& context);
    void Track(const InputEvent& input);

    Weak<Widget> m_host;
    std::optional<int> m_touchId;
    Vector2 m_lastPoint;
    float m_lastTime = 0.0f;
    bool m_started = false;
};

} // namespace Toolkit
