#include "engine/toolkit/SwipeGesture.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Stage.h"

namespace Toolkit {
namespace {

/// Where the handlers go: the stage when the host is the root, so that touches anywhere count.
EventDispatcher* SourceOf(Widget& host) {
    if (&host == &Root::inst())
        return &Stage::inst();
    return &host;
}

} // namespace

SwipeGesture::SwipeGesture(Widget& host) : m_host(&host) {
    Enable(true);
}

void SwipeGesture::Enable(bool value) {
    const Ref<Widget> widget = m_host.Lock();
    if (!widget)
        return;
    EventDispatcher& source = *SourceOf(*widget);
    const EventHandler begin(this, &SwipeGesture::OnTouchBegin);
    const EventHandler move(this, &SwipeGesture::OnTouchMove);
    const EventHandler end(this, &SwipeGesture::OnTouchEnd);
    if (value) {
        source.Listener(events::kTouchBegin).Add(begin);
        source.Listener(events::kTouchMove).Add(move);
        source.Listener(events::kTouchEnd).Add(end);
        return;
    }
    source.Listener(events::kTouchBegin).Remove(begin);
    source.Listener(events::kTouchMove).Remove(move);
    source.Listener(events::kTouchEnd).Remove(end);
    m_touchId.reset();
    m_started = false;
}

void SwipeGesture::Dispose() {
    Enable(false);
    m_host = nullptr;
    ClearListeners();
}

void SwipeGesture::OnTouchBegin(EventContext& context) {
    const Ref<Widget> widget = m_host.Lock();
    const Ref<Stage> stage = Stage::Find();
    if (!widget || !stage)
        return;
    // A second finger ends the drag.
    if (m_touchId && stage->touchCount() > 1) {
        m_touchId.reset();
        if (std::exchange(m_started, false))
            onEnd().Call(Variant(context.inputEvent));
        return;
    }
    m_touchId = context.inputEvent->touchId;
    m_lastPoint = widget->GlobalToLocal(context.inputEvent->position());
    m_lastTime = Time::unscaledTime();
    m_started = false;
    velocity = position = delta = Vector2::zero;
    context.CaptureTouch();
}

void SwipeGesture::OnTouchMove(EventContext& context) {
    if (!m_touchId || context.inputEvent->touchId != *m_touchId)
        return;
    Track(*context.inputEvent);
    if (!m_started) {
        const float sensitivity = static_cast<float>(Config::touchDragSensitivity);
        if (std::fabs(position.x) < sensitivity && std::fabs(position.y) < sensitivity)
            return;
        m_started = true;
        onBegin().Call(Variant(context.inputEvent));
    }
    onMove().Call(Variant(context.inputEvent));
}

void SwipeGesture::OnTouchEnd(EventContext& context) {
    if (!m_touchId || context.inputEvent->touchId != *m_touchId)
        return;
    m_touchId.reset();
    if (!std::exchange(m_started, false))
        return;
    Track(*context.inputEvent);
    const Ref<InputEvent> input = context.inputEvent;
    onEnd().Call(Variant(input));
    if (std::fabs(position.x) > static_cast<float>(actionDistance) ||
        std::fabs(position.y) > static_cast<float>(actionDistance))
        onAction().Call(Variant(input));
}

void SwipeGesture::Track(const InputEvent& input) {
    const Ref<Widget> widget = m_host.Lock();
    if (!widget)
        return;
    const Vector2 point = widget->GlobalToLocal(input.position());
    delta = point - m_lastPoint;
    m_lastPoint = point;
    position = position + delta;
    const float now = Time::unscaledTime();
    const float elapsed = now - m_lastTime;
    m_lastTime = now;
    if (elapsed > 0)
        velocity = Vector2::Lerp(velocity, delta / elapsed, Mathf::Clamp01(elapsed * 10));
}

} // namespace Toolkit
