/*
 * Turns a widget's raw touch events into drags, stick moves and pinches, and reports them through
 * named listeners. Each gesture hooks three touch handlers to its host. A touch begin records the
 * starting point, moves update the public fields before a listener is called, and the touch end
 * closes the gesture. Two flags carry the state: `_touchBegan` means a touch is being followed,
 * `_started` that it passed the threshold and the begin listener was called. An end is reported
 * only for a gesture that started. The helpers above the classes are shared by all three.
 */
#include "host/ui/input/Gestures.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Stage.h"

using Toolkit::EventContext;
using Toolkit::EventHandler;

namespace {

/// The handlers go to the stage when the host is the root, so that a touch anywhere counts.
Toolkit::EventDispatcher& SourceOf(Toolkit::Widget& host) {
    if (&host == &Toolkit::Root::inst())
        return Toolkit::Stage::inst();
    return host;
}

// A null host makes this a no-op, so Enable has no effect after Dispose. Removal has to name the
// same object and methods as the adding did.
void Hook(const Ref<Toolkit::Widget>& host, const EventHandler& begin, const EventHandler& move,
          const EventHandler& end, bool enabled) {
    if (!host)
        return;
    Toolkit::EventDispatcher& source = SourceOf(*host);
    if (enabled) {
        source.Listener(Toolkit::events::kTouchBegin).Add(begin);
        source.Listener(Toolkit::events::kTouchMove).Add(move);
        source.Listener(Toolkit::events::kTouchEnd).Add(end);
    } else {
        source.Listener(Toolkit::events::kTouchBegin).Remove(begin);
        source.Listener(Toolkit::events::kTouchMove).Remove(move);
        source.Listener(Toolkit::events::kTouchEnd).Remove(end);
    }
}

Vector2 Local(const Ref<Toolkit::Widget>& host, Vector2 stagePoint) {
    return host ? host->GlobalToLocal(stagePoint) : stagePoint;
}

// With no stage the count is 0, which the callers treat like a single finger.
int StageTouches() {
    const Ref<Toolkit::Stage> stage = Toolkit::Stage::Find();
    return stage ? stage->touchCount() : 0;
}

// Halves round to the even number in the default rounding mode: 0.5 gives 0 and 1.5 gives 2.
Vector2 SnapIf(Vector2 value, bool snapping) {
    return snapping ? Vector2(std::nearbyint(value.x), std::nearbyint(value.y)) : value;
}

/// Frames missed since the last move slow the velocity down; a frame of no time leaves it.
Vector2 Damped(Vector2 velocity, float since) {
    // `e` counts the sixtieths of a second beyond the first. A gap of 0.05 s gives 2, so the
    // velocity is multiplied by 0.833 squared, about 0.69. Gaps up to a thirtieth of a second
    // change nothing.
    const float e = since * 60.0f - 1.0f;
    return e > 1.0f ? velocity * std::pow(0.833f, e) : velocity;
}

Vector2 Follow(Vector2 velocity, Vector2 moved) {
    const float dt = Time::unscaledDeltaTime();
    // Written as a negation so that NaN also ends here; a zero time would otherwise divide the
    // move by zero.
    if (!(dt > 0))
        return velocity;
    // The blend depends on the frame time: 0.02 s takes a fifth of the new speed, while 0.1 s or
    // more replaces the old velocity outright.
    return Vector2::Lerp(velocity, moved / dt, Mathf::Clamp01(dt * 10));
}

Variant InputOf(const EventContext& context) {
    return Variant(context.inputEvent);
}

// A touch screen uses the toolkit's own drag threshold; other devices use the caller's.
float Sensitivity(int fallback) {
    return static_cast<float>(Toolkit::Stage::touchScreen() ? Toolkit::Config::touchDragSensitivity : fallback);
}

} // namespace

TouchGesture::TouchGesture(Toolkit::Widget& hostObject) : host(&hostObject) {
    actionDistance = ACTION_DISTANCE;
    snapping = false;
    Enable(true);
    onBegin = &Listener("onSwipeBegin");
    onEnd = &Listener("onSwipeEnd");
    onMove = &Listener("onSwipeMove");
    onAction = &Listener("onnSwipeAction");
}

// Disabling in the middle of a drag drops it silently: the flags are cleared and onEnd is not
// called.
void TouchGesture::Enable(bool enabled) {
    Hook(host, {this, &TouchGesture::OnTouchBegin}, {this, &TouchGesture::OnTouchMove},
         {this, &TouchGesture::OnTouchEnd}, enabled);
    if (!enabled)
        _started = _touchBegan = false;
}

// The host must still be set when Enable(false) runs, because Hook does nothing without one and
// the handlers would stay attached.
void TouchGesture::Dispose() {
    Enable(false);
    host = nullptr;
    ClearListeners();
}

void TouchGesture::OnTouchBegin(EventContext& context) {
    // A second finger anywhere on the stage ends the drag, with onEnd but without onAction. The
    // finger that stays down is then ignored until a new touch begins.
    if (StageTouches() >= 2) {
        _touchBegan = false;
        // The flag is cleared before the listener runs, so a listener that calls back into the
        // gesture finds it already ended.
        if (std::exchange(_started, false))
            onEnd->Call(InputOf(context));
        return;
    }
    const Vector2 stagePoint = context.inputEvent->position();
    _startPoint = _lastPoint = Local(host, stagePoint);
    _startStagePoint = _lastStagePoint = stagePoint;
    _time = Time::unscaledTime();
    _started = false;
    velocity = position = stagePosition = Vector2::zero;
    _touchBegan = true;
    context.CaptureTouch();
}

void TouchGesture::OnTouchMove(EventContext& context) {
    if (!_touchBegan || StageTouches() > 1)
        return;
    const Vector2 stagePoint = context.inputEvent->position();
    const Vector2 local = Local(host, stagePoint);
    delta = SnapIf(local - _lastPoint, snapping);
    stageDelta = SnapIf(stagePoint - _lastStagePoint, snapping);
    // Returning before the last points are stored lets small moves add up: with snapping, 0.3 is
    // dropped, and another 0.3 is measured as 0.6 and rounds to 1.
    if (snapping && stageDelta == Vector2::zero)
        return;
    // `_time` still holds the moment of the last accepted move here, so it may be renewed only
    // after this line.
    velocity = Follow(Damped(velocity, Time::unscaledTime() - _time), stageDelta);
    _time = Time::unscaledTime();
    position = position + delta;
    stagePosition = stagePosition + stageDelta;
    _lastStagePoint = stagePoint;
    _lastPoint = local;
    if (!_started) {
        const float sensitivity = Sensitivity(SENSITIVITY);
        // The threshold is held against this single move, not the whole travel. With 5, a move of
        // 4 and then one of 6 starts the drag at the second, and `stagePosition` by then already
        // holds both, 10.
        if (std::fabs(stageDelta.x) < sensitivity && std::fabs(stageDelta.y) < sensitivity)
            return;
        _started = true;
        // The move that starts the drag is reported twice, first as the begin and then as a move.
        onBegin->Call(InputOf(context));
    }
    onMove->Call(InputOf(context));
}

void TouchGesture::OnTouchEnd(EventContext& context) {
    _touchBegan = false;
    // A tap, or a drag already ended by a second finger, reports nothing.
    if (!_started)
        return;
    _started = false;
    const Vector2 stagePoint = context.inputEvent->position();
    const Vector2 local = Local(host, stagePoint);
    delta = SnapIf(local - _lastPoint, snapping);
    stageDelta = SnapIf(stagePoint - _lastStagePoint, snapping);
    position = position + delta;
    stagePosition = stagePosition + stageDelta;
    // A finger that rests before lifting loses speed: after 0.1 s without a move about 0.4 of the
    // velocity is left.
    velocity = SnapIf(Damped(velocity, Time::unscaledTime() - _time), snapping);
    onEnd->Call(InputOf(context));
    // Travel runs straight from the first point to the last, so a drag out and back counts as
    // none. Each axis is tested alone: at a distance of 200, moving 150 on both axes triggers
    // nothing, and exactly 200 is not enough either.
    const Vector2 travel = stagePoint - _startStagePoint;
    if (std::fabs(travel.x) > static_cast<float>(actionDistance) ||
        std::fabs(travel.y) > static_cast<float>(actionDistance))
        onAction->Call(InputOf(context));
}

// Unlike TouchGesture it snaps from the start, counts only the fingers that landed on its own
// host, and measures everything in the host's local units.
RockerGesture::RockerGesture(Toolkit::Widget& hostObject) : host(&hostObject) {
    actionDistance = ACTION_DISTANCE;
    snapping = true;
    Enable(true);
    onBegin = &Listener("onSwipeBegin");
    onEnd = &Listener("onSwipeEnd");
    onMove = &Listener("onSwipeMove");
    onAction = &Listener("onnSwipeAction");
}

void RockerGesture::Enable(bool enabled) {
    Hook(host, {this, &RockerGesture::OnTouchBegin}, {this, &RockerGesture::OnTouchMove},
         {this, &RockerGesture::OnTouchEnd}, enabled);
    if (!enabled) {
        _started = _touchBegan = false;
        _touches.Clear();
    }
}

void RockerGesture::Dispose() {
    Enable(false);
    host = nullptr;
    ClearListeners();
}

void RockerGesture::OnTouchBegin(EventContext& context) {
    // A finger that was lifted where this never heard of it is no longer held.
    if (const Ref<Toolkit::Stage> stage = Toolkit::Stage::Find())
        std::erase_if(_touches.items(), [&](int id) { return !stage->IsTouchDown(id); });
    // The finger is listed before the count is tested, so the second one to land sees a count of 2
    // and ends the drag.
    _touches.Add(context.inputEvent->touchId);
    if (_touches.Count() >= 2) {
        _touchBegan = false;
        if (std::exchange(_started, false))
            onEnd->Call(InputOf(context));
        return;
    }
    _startPoint = _lastPoint = Local(host, context.inputEvent->position());
    _time = Time::unscaledTime();
    _started = false;
    velocity = position = Vector2::zero;
    _touchBegan = true;
    context.CaptureTouch();
}

void RockerGesture::OnTouchMove(EventContext& context) {
    if (!_touchBegan || _touches.Count() > 1)
        return;
    const Vector2 local = Local(host, context.inputEvent->position());
    delta = SnapIf(local - _lastPoint, snapping);
    // `_lastPoint` stays as it was, so moves too small to round to a unit are gathered until they
    // do.
    if (snapping && delta == Vector2::zero)
        return;
    velocity = Follow(Damped(velocity, Time::unscaledTime() - _time), delta);
    _time = Time::unscaledTime();
    position = position + delta;
    _lastPoint = local;
    if (!_started) {
        const float sensitivity = Sensitivity(TouchGesture::SENSITIVITY);
        if (std::fabs(delta.x) < sensitivity && std::fabs(delta.y) < sensitivity)
            return;
        _started = true;
        onBegin->Call(InputOf(context));
    }
    onMove->Call(InputOf(context));
}

void RockerGesture::OnTouchEnd(EventContext& context) {
    // The finger is forgotten even when no drag had started; a stale id would make the next touch
    // look like a second finger.
    std::erase(_touches.items(), context.inputEvent->touchId);
    _touchBegan = false;
    if (!_started)
        return;
    _started = false;
    const Vector2 local = Local(host, context.inputEvent->position());
    delta = SnapIf(local - _lastPoint, snapping);
    position = position + delta;
    velocity = SnapIf(Damped(velocity, Time::unscaledTime() - _time), snapping);
    onEnd->Call(InputOf(context));
    // Taken from local points, so `actionDistance` is in the host's units here, not in stage
    // pixels.
    const Vector2 travel = local - _startPoint;
    if (std::fabs(travel.x) > static_cast<float>(actionDistance) ||
        std::fabs(travel.y) > static_cast<float>(actionDistance))
        onAction->Call(InputOf(context));
}

PinchGesture2::PinchGesture2(Toolkit::Widget& hostObject) : host(&hostObject) {
    Enable(true);
    onBegin = &Listener("onPinchBegin");
    onEnd = &Listener("onPinchEnd");
    onAction = &Listener("onPinchAction");
}

void PinchGesture2::Enable(bool enabled) {
    Hook(host, {this, &PinchGesture2::OnTouchBegin}, {this, &PinchGesture2::OnTouchMove},
         {this, &PinchGesture2::OnTouchEnd}, enabled);
    if (!enabled) {
        _started = _touchBegan = false;
        _touchList.Clear();
    }
}

void PinchGesture2::Dispose() {
    Enable(false);
    host = nullptr;
    ClearListeners();
}

// Reads both positions from the stage, since an event carries just the one finger that caused it.
// Without exactly two fingers the distance is 0.
float PinchGesture2::Distance() const {
    const Ref<Toolkit::Stage> stage = Toolkit::Stage::Find();
    if (!stage || _touchList.Count() != 2)
        return 0.0f;
    const Vector2 first = Local(host, stage->GetTouchPosition(_touchList[0]));
    const Vector2 second = Local(host, stage->GetTouchPosition(_touchList[1]));
    return Vector2::Distance(first, second);
}

void PinchGesture2::OnTouchBegin(EventContext& context) {
    _touchList.Add(context.inputEvent->touchId);
    // A third finger changes nothing here, but it raises the count to 3, which makes OnTouchMove
    // ignore the moves.
    if (_touchList.Count() != 2 || _started || _touchBegan)
        return;
    _touchBegan = true;
    _startDistance = Distance();
    context.CaptureTouch();
}

void PinchGesture2::OnTouchMove(EventContext& context) {
    if (!_touchBegan || _touchList.Count() != 2)
        return;
    const float distance = Distance();
    if (!_started && std::fabs(distance - _startDistance) > static_cast<float>(Toolkit::Config::touchDragSensitivity)) {
        _started = true;
        // Both values restart at 1 before onBegin, so each pinch reports its scale from its own
        // start.
        scale = 1.0f;
        _lastScale = 1.0f;
        onBegin->Call(InputOf(context));
    }
    if (!_started)
        return;
    // Fingers that began at one point give no ratio; the scale then stays where it is.
    const float ratio = _startDistance > 1e-5f ? distance / _startDistance : _lastScale;
    // Starting 100 apart, a distance of 150 gives ratio 1.5 and delta 0.5; closing to 120 then
    // gives ratio 1.2 and delta -0.3.
    delta = ratio - _lastScale;
    _lastScale = ratio;
    // The change is added instead of the ratio being assigned, so a value that a listener wrote to
    // `scale` stays as the base.
    scale += delta;
    onAction->Call(InputOf(context));
}

void PinchGesture2::OnTouchEnd(EventContext& context) {
    // Lifting either finger drops both ids, so the next pinch needs two new touches.
    _touchList.Clear();
    _touchBegan = false;
    if (std::exchange(_started, false))
        onEnd->Call(InputOf(context));
}
