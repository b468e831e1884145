/*
 * Turns touches, the wheel and calls of `ScrollTo` into a position, and moves the owner's content
 * by its negative. `m_motion` says who is in charge: a press makes it Held, enough travel Dragged,
 * and the release Flung or Rest, while an animated `ScrollTo` makes it Eased. `Animate` advances
 * the last two until they come to Rest. The position changes only in `MoveContent`, which also
 * sends `onScroll`.
 */
#include "engine/toolkit/ScrollPane.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/internal/Painter.h"

namespace Toolkit {
namespace {

/// A fling loses this share of its speed each second.
constexpr float kFlingDecay = 0.95f;
// In units a second: a slower release starts no fling, and a fling that falls below it ends.
constexpr float kRestSpeed = 20.0f;
constexpr float kBarWidth = 4.0f;
constexpr float kWheelStep = 60.0f;

} // namespace

ScrollPane::ScrollPane(Panel& owner) : m_owner(&owner) {}

float ScrollPane::viewWidth() const {
    const Ref<Panel> panel = m_owner.Lock();
    return panel ? panel->viewWidth() : 0.0f;
}

float ScrollPane::viewHeight() const {
    const Ref<Panel> panel = m_owner.Lock();
    return panel ? panel->viewHeight() : 0.0f;
}

void ScrollPane::set_scrollBarDisplay(ScrollBarDisplay value) {
    m_scrollBarDisplay = value;
    if (const Ref<Panel> panel = m_owner.Lock())
        panel->InvalidateBatching();
}

void ScrollPane::ScrollTo(Vector2 position, bool animate) {
    // Clamped once here, because the eased steps in `Animate` go straight for the target without
    // clamping.
    const Vector2 target = Clamped(position);
    if (animate) {
        m_target = target;
        m_motion = Motion::Eased;
        return;
    }
    // Placing the content at once also ends a fling, an animation or a drag in progress.
    m_motion = Motion::Rest;
    MoveContent(target);
}

Vector2 ScrollPane::ContentSize() {
    // The owner brings its bounds up to date first, since the size kept here may be older than the
    // last change to the children.
    if (const Ref<Panel> panel = m_owner.Lock())
        panel->EnsureBounds();
    return m_contentSize;
}

// Content 500 high in a view 200 high gives 300; content that fits gives 0, never a negative
// range.
Vector2 ScrollPane::Range() {
    const Vector2 size = ContentSize();
    const Vector2 axes = Axes();
    return {axes.x > 0 ? Mathf::Max(size.x - viewWidth(), 0.0f) : 0.0f,
            axes.y > 0 ? Mathf::Max(size.y - viewHeight(), 0.0f) : 0.0f};
}

Vector2 ScrollPane::Clamped(Vector2 position) {
    const Vector2 range = Range();
    const auto clamp = [](float value, float high) {
        // NaN and infinity go to 0, so that a bad value cannot stay in the position and spoil
        // later sums.
        return std::isfinite(value) ? Mathf::Clamp(value, 0.0f, high) : 0.0f;
    };
    return {clamp(position.x, range.x), clamp(position.y, range.y)};
}

// Each axis is 1 or 0, to be multiplied into a vector so that movement along a fixed axis drops
// out. Without an owner, nothing scrolls.
Vector2 ScrollPane::Axes() const {
    const Ref<Panel> panel = m_owner.Lock();
    const Overflow overflow = panel ? panel->overflow() : Overflow::Visible;
    return {overflow == Overflow::ScrollHorizontal || overflow == Overflow::ScrollBoth ? 1.0f : 0.0f,
            overflow == Overflow::ScrollVertical || overflow == Overflow::ScrollBoth ? 1.0f : 0.0f};
}

void ScrollPane::SetContentSize(Vector2 size) {
    // The size is stored before clamping, which reads it. If content shrinks from 500 to 400 in a
    // view of 200, a position of 300 is pulled back to 200.
    m_contentSize = size;
    const Vector2 clamped = Clamped(m_position);
    if (clamped != m_position)
        MoveContent(clamped);
}

void ScrollPane::MoveContent(Vector2 position) {
    // No event is sent for a move that changes nothing, such as dragging on at an end.
    if (position == m_position)
        return;
    m_position = position;
    if (const Ref<Panel> panel = m_owner.Lock())
        panel->set_contentPosition(-position);
    Dispatch("onScroll");
}

void ScrollPane::OnOwnerEvent(EventContext& context) {
    if (!touchEnabled)
        return;
    if (context.type == events::kTouchBegin)
        BeginTouch(context);
    else if (context.type == events::kTouchMove && m_motion != Motion::Rest && context.inputEvent->touchId == m_touchId)
        MoveTouch(*context.inputEvent);
    else if (context.type == events::kTouchEnd && context.inputEvent->touchId == m_touchId)
        EndTouch();
    else if (context.type == events::kMouseWheel)
        ScrollTo(m_position + Axes() * (context.inputEvent->wheelDelta * kWheelStep));
}

void ScrollPane::BeginTouch(EventContext& context) {
    const Ref<Panel> panel = m_owner.Lock();
    // A second finger cannot take over a pane that is already held. A press during a fling or an
    // animation goes through and stops it.
    if (!panel || m_motion == Motion::Held || m_motion == Motion::Dragged)
        return;
    m_motion = Motion::Held;
    m_touchId = context.inputEvent->touchId;
    // Kept in the panel's own space, so that drag distances come out in content units whatever the
    // panel's scale.
    m_touchStart = panel->GlobalToLocal(context.inputEvent->position());
    m_offsetAtTouchStart = m_position;
    m_velocity = Vector2::zero;
    m_lastMoveTime = Time::unscaledTime();
    // The moves and the end keep coming while the finger is off the panel.
    const Ref<EventDispatcher> sender = context.sender;
    // The capture is made for the context's sender, so the panel stands in for it during the call;
    // later listeners find the former sender again.
    context.sender = Ref<EventDispatcher>(panel.get());
    context.CaptureTouch();
    context.sender = sender;
}

void ScrollPane::MoveTouch(const InputEvent& input) {
    const Ref<Panel> panel = m_owner.Lock();
    if (!panel)
        return;
    const Vector2 delta = Vector2::Scale(panel->GlobalToLocal(input.position()) - m_touchStart, Axes());
    if (m_motion == Motion::Held) {
        // The threshold is compared in stage pixels, so a drag takes the same finger travel at any
        // scale.
        const Vector2 pixels = Vector2::Scale(input.position() - panel->LocalToGlobal(m_touchStart), Axes());
        if (pixels.magnitude() < static_cast<float>(Config::touchDragSensitivity))
            return;
        m_motion = Motion::Dragged;
        // A drag is no click on what lies in the pane.
        if (const Ref<Stage> stage = Stage::Find())
            stage->CancelClick(m_touchId);
    }
    const Vector2 before = m_position;
    // Counted from the start of the touch rather than step by step: a finger 40 units further up
    // gives the starting offset plus 40. After passing an end, the finger picks the content up
    // again where it lost it.
    MoveContent(Clamped(m_offsetAtTouchStart - delta));
    const float now = Time::unscaledTime();
    const float elapsed = now - m_lastMoveTime;
    // Half old speed, half new, which evens out jerky moves: from rest, 10 units in 0.02 seconds
    // measure 500 and give 250. Two moves in one frame have no time between them and would divide
    // by zero.
    if (elapsed > 0)
        m_velocity = Vector2::Lerp(m_velocity, (m_position - before) / elapsed, 0.5f);
    m_lastMoveTime = now;
}

void ScrollPane::EndTouch() {
    // A finger that rests sends no moves, so its last speed stays stored; the time limit keeps a
    // drag that paused before the release from being flung.
    if (m_motion == Motion::Dragged && m_velocity.magnitude() > kRestSpeed &&
        Time::unscaledTime() - m_lastMoveTime < 0.1f) {
        m_motion = Motion::Flung;
        return;
    }
    const bool dragged = m_motion == Motion::Dragged;
    // Set before the event, so that a listener may start a new scroll without having it cancelled
    // here. A mere tap sends no `onScrollEnd`.
    m_motion = Motion::Rest;
    if (dragged)
        Dispatch("onScrollEnd");
}

void ScrollPane::Animate() {
    const float step = Time::unscaledDeltaTime();
    if (m_motion == Motion::Flung) {
        animationRan = true;
        const Vector2 before = m_position;
        MoveContent(Clamped(m_position + m_velocity * step));
        // The power makes the decay independent of the frame rate: a speed of 1000 is about 224
        // after half a second and 50 after a whole one, however many steps were taken.
        m_velocity = m_velocity * std::pow(1.0f - kFlingDecay, step);
        // An unchanged position means that the content lies against its end and the fling has
        // nowhere to go.
        if (m_velocity.magnitude() < kRestSpeed || m_position == before) {
            m_motion = Motion::Rest;
            Dispatch("onScrollEnd");
        }
    } else if (m_motion == Motion::Eased) {
        animationRan = true;
        // Covers a fifth of the remaining way in a frame of 1/60 second. The cap keeps a frame
        // longer than 1/12 second from overshooting.
        const Vector2 next = Vector2::Lerp(m_position, m_target, Mathf::Min(1.0f, step * 12.0f));
        // Steps that cover a share of the rest would never quite arrive, so the last half unit is
        // taken at once.
        if ((next - m_target).magnitude() < 0.5f) {
            MoveContent(m_target);
            m_motion = Motion::Rest;
            Dispatch("onScrollEnd");
        } else {
            MoveContent(next);
        }
    }
}

void ScrollPane::PaintBars(Painter& painter) {
    if (m_scrollBarDisplay == ScrollBarDisplay::Hidden)
        return;
    if (m_scrollBarDisplay == ScrollBarDisplay::WhileMoving && m_motion == Motion::Rest)
        return;
    const Ref<Panel> panel = m_owner.Lock();
    if (!panel)
        return;
    const Vector2 range = Range();
    const Vector2 size = ContentSize();
    m_bars->Clear();
    const Margin margin = panel->margin();
    const Color32 color(255, 255, 255, 90);
    if (range.y > 0 && size.y > 0) {
        // A view of 200 on content of 500 gives a bar of 80, and at position 150 of 300 it starts
        // 60 below the top margin. Very long content still leaves a bar of 16 to see.
        const float length = Mathf::Max(viewHeight() * viewHeight() / size.y, 16.0f);
        const float top = margin.top + (viewHeight() - length) * (m_position.y / range.y);
        // In the right margin when there is room, so that it covers no content.
        const float x = margin.right >= kBarWidth + 2 ? margin.left + viewWidth() + (margin.right - kBarWidth) / 2
                                                      : margin.left + viewWidth() - kBarWidth - 2;
        m_bars->AddQuad({x, top, kBarWidth, length}, {}, color);
    }
    if (range.x > 0 && size.x > 0) {
        const float length = Mathf::Max(viewWidth() * viewWidth() / size.x, 16.0f);
        const float left = margin.left + (viewWidth() - length) * (m_position.x / range.x);
        m_bars->AddQuad({left, margin.top + viewHeight() - kBarWidth - 2, length, kBarWidth}, {}, color);
    }
    if (!m_bars->indices.empty())
        painter.AddMesh(*m_bars);
}

} // namespace Toolkit
