/*
 * Tweens live in one shared list, which holds a strong reference to each until it has ended. Each
 * Update() advances the tweeners that were in the list when it began, lets them write their value
 * through `apply`, then call back, and at last removes the ended ones. Ending only sets a flag, so
 * searches of the list must skip tweeners that are no longer running. Callbacks may start or kill
 * tweens, which is why the loops work by index or on a copy.
 */
#include "engine/toolkit/Tweener.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Number.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace Toolkit {
namespace {

// Being local to the function, the list is built on first use, whatever the order in which static
// objects of other files are set up.
std::vector<Ref<Tweener>>& Running() {
    static std::vector<Ref<Tweener>> running;
    return running;
}

Ref<Tweener> Start(Vector4 start, Vector4 end, float duration) {
    const Ref<Tweener> tweener = New<Tweener>();
    tweener->startValue = start;
    tweener->endValue = end;
    tweener->value = start;
    tweener->duration = std::max(duration, 0.0f);
    Running().push_back(tweener);
    return tweener;
}

/// A tweener and its target may hold each other, as a transition and its clock do, so those still running when the
/// program ends let go of their targets here.
void DropRunning() {
    // The list is emptied before the loop, and Kill(false) calls nothing back.
    const std::vector<Ref<Tweener>> running = std::exchange(Running(), {});
    for (const Ref<Tweener>& tweener : running) {
        tweener->Kill(false);
        tweener->target = Variant();
    }
}

const frame::System kDropRunning(frame::Phase::Shutdown, "toolkit tweens", &DropRunning);

} // namespace

Tweener& Tweener::SetDelay(float seconds) {
    // Advance() subtracts the delay at each step, so changing it during a run shifts the tween in
    // time.
    delay = std::max(seconds, 0.0f);
    return *this;
}

Tweener& Tweener::SetEase(EaseType type) {
    ease = type;
    return *this;
}

Tweener& Tweener::SetSnapping(bool enabled) {
    snapping = enabled;
    return *this;
}

Tweener& Tweener::SetIgnoreEngineTimeScale(bool ignore) {
    ignoreEngineTimeScale = ignore;
    return *this;
}

Tweener& Tweener::SetTarget(const Variant& owner) {
    target = owner;
    return *this;
}

Tweener& Tweener::SetUserData(const Variant& newData) {
    userData = newData;
    return *this;
}

Tweener& Tweener::OnStart(const Action& callback) {
    onStart = callback;
    return *this;
}

Tweener& Tweener::OnUpdate(const Action& callback) {
    onUpdate = callback;
    return *this;
}

Tweener& Tweener::OnComplete(const Action& callback) {
    onComplete = callback;
    return *this;
}

void Tweener::ClearCallbacks() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onStartWithTweener = nullptr;
    onUpdateWithTweener = nullptr;
    onCompleteWithTweener = nullptr;
}

void Tweener::Kill(bool complete) {
    if (m_ended)
        return;
    // `apply` or a callback may drop the last outside reference to this tweener.
    const Ref<Tweener> self(this);
    if (complete) {
        // Completing early goes straight to the end value and the completion callbacks; the start
        // and update callbacks are not called.
        MoveTo(duration);
        // Set before the callbacks, so that a Kill() from one of them returns at once.
        m_ended = true;
        completed = true;
        Notify(onCompleteWithTweener, onComplete);
    }
    m_ended = true;
}

void Tweener::Advance() {
    if (m_ended)
        return;
    const Ref<Tweener> self(this);
    // m_elapsed counts the delay too. With a delay of 0.5 and a duration of 1, an elapsed 0.75
    // gives the time 0.25 below.
    m_elapsed += ignoreEngineTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (m_elapsed < delay)
        return;
    if (!m_started) {
        m_started = true;
        Notify(onStartWithTweener, onStart);
        // A start callback may have killed the tween, and then no value may be written any more.
        if (m_ended)
            return;
    }
    const float time = std::min(m_elapsed - delay, duration);
    MoveTo(time);
    Notify(onUpdateWithTweener, onUpdate);
    // A duration of 0 makes `time` equal to it on the first step past the delay, so such a tween
    // starts, updates and completes in one frame.
    if (m_ended || time < duration)
        return;
    m_ended = true;
    completed = true;
    Notify(onCompleteWithTweener, onComplete);
}

void Tweener::MoveTo(float time) {
    // The progress is not clamped: an ease that overshoots to 1.1 takes a tween from 10 to 20 as
    // far as 21.
    progress = duration > 0 ? Tweens::Evaluate(ease, time, duration) : 1.0f;
    for (int i = 0; i < 4; ++i) {
        float component = startValue[i] + (endValue[i] - startValue[i]) * progress;
        if (snapping)
            component = std::nearbyint(component);
        value[i] = component;
    }
    if (apply)
        logging::Guarded([&] { apply(*this); });
}

// Both parameters refer to the tweener's own fields, so when the first callback clears them, the
// plain one is not called.
void Tweener::Notify(const Delegate<void(Tweener&)>& withTweener, const Action& plain) {
    if (withTweener)
        logging::Guarded([&] { withTweener(*this); });
    if (plain)
        logging::Guarded([&] { plain(); });
}

Ref<Tweener> Tweens::To(float start, float end, float duration) {
    return Start({start, 0, 0, 0}, {end, 0, 0, 0}, duration);
}

Ref<Tweener> Tweens::ToVector2(Vector2 start, Vector2 end, float duration) {
    return Start({start.x, start.y, 0, 0}, {end.x, end.y, 0, 0}, duration);
}

Ref<Tweener> Tweens::ToVector4(Vector4 start, Vector4 end, float duration) {
    return Start(start, end, duration);
}

std::vector<Ref<Tweener>> Tweens::GetRunning() {
    std::vector<Ref<Tweener>> running;
    for (const Ref<Tweener>& tweener : Running())
        if (tweener->isRunning())
            running.push_back(tweener);
    return running;
}

bool Tweens::IsTweening(const Variant& target) {
    return std::any_of(Running().begin(), Running().end(), [&](const Ref<Tweener>& tweener) {
        // A nil target matches nothing; otherwise it would find the tweens that never had a target
        // set.
        return tweener->isRunning() && !target.IsNil() && tweener->target == target;
    });
}

void Tweens::Kill(const Variant& target, bool complete) {
    if (target.IsNil())
        return;
    // The copy keeps the loop valid when a completion callback starts another tween and the shared
    // list grows. That new tween is not killed here.
    const std::vector<Ref<Tweener>> running = Running();
    for (const Ref<Tweener>& tweener : running)
        if (tweener->isRunning() && tweener->target == target)
            tweener->Kill(complete);
}

// QuadOut, for example, is 5 here and is passed on as 6.
float Tweens::Evaluate(EaseType ease, float time, float duration, float overshootOrAmplitude, float period) {
    // The engine's codes are one higher, since its 0 means unset; an unknown code stays unknown.
    return Easing::Evaluate(static_cast<Ease>(number::WrappingAdd(static_cast<int>(ease), 1)), time, duration,
                            overshootOrAmplitude, period);
}

void Tweens::Update() {
    std::vector<Ref<Tweener>>& running = Running();
    // Tweens started by a callback lie past this count and wait for the next frame. The second
    // test in the loop covers a list that has become shorter meanwhile.
    const size_t count = running.size();
    for (size_t i = 0; i < count && i < running.size(); ++i) {
        // This is a copy of the reference, since a callback that adds a tween may move the list's
        // storage.
        const Ref<Tweener> tweener = running[i];
        tweener->Advance();
    }
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](const Ref<Tweener>& tweener) { return !tweener->isRunning(); }),
                  running.end());
}

} // namespace Toolkit
