/*
 * Plays one value over time, with delay, loops, easing and callbacks. Update turns frame time into
 * played seconds, MoveTo works out loops and completion from them, and Write hands the eased
 * progress to the writer that the begin function gave. Callbacks may kill, complete or restart the
 * tween they belong to, so the state is settled before they run and checked again afterwards. Kill
 * is final: it empties the callbacks, both functions and the target.
 */
#include "engine/tween/Tween.h"

#include "core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace {

/// Frame times are floats, so fifty steps of 0.02 fall just short of a second.
constexpr double kRoundingAllowance = 1.0 + 1e-6;

} // namespace

Tween::Tween(float duration, Begin begin) : m_begin(std::move(begin)), m_duration(duration > 0.0f ? duration : 0.0f) {}

Ref<Tween> Tween::SetEase(Ease ease) {
    m_ease = ease;
    // EasedProgress prefers a curve that has keys, so an old one has to go for this ease to count.
    m_easeCurve = nullptr;
    return this;
}

Ref<Tween> Tween::SetEase(AnimationCurve& curve) {
    m_easeCurve = &curve;
    return this;
}

Ref<Tween> Tween::SetDelay(float seconds) {
    m_delay = seconds;
    return this;
}

Ref<Tween> Tween::SetLoops(int loops, LoopType type) {
    m_loops = loops == 0 ? 1 : loops;
    m_loopType = type;
    return this;
}

Ref<Tween> Tween::SetUpdate(bool ignoreTimeScale) {
    m_ignoreTimeScale = ignoreTimeScale;
    return this;
}

Ref<Tween> Tween::SetAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return this;
}

Ref<Tween> Tween::SetTarget(const Ref<RefCounted>& target) {
    if (m_active)
        m_target = target;
    return this;
}

Ref<Tween> Tween::Set(Action& callback, const Action& action) {
    if (m_active)
        callback = action;
    return this;
}

void Tween::Play() {
    // Tells onPlay just for a real resume; if the tween hasn't started, MoveTo tells it then.
    if (m_active && std::exchange(m_paused, false) && m_started && !m_complete)
        Notify(onPlay);
}

void Tween::Pause() {
    if (!IsPlaying())
        return;
    m_paused = true;
    Notify(onPause);
}

void Tween::Restart() {
    if (!m_active)
        return;
    // m_started and m_apply stay, so onStart isn't told again and the first start value is used
    // again, but the delay is waited for anew.
    m_elapsed = 0.0;
    m_waited = 0.0f;
    m_loopsDone = 0;
    m_complete = false;
    m_paused = false;
}

void Tween::Complete() {
    if (m_active && !m_complete && m_loops > 0)
        MoveTo(static_cast<double>(m_duration) * m_loops);
}

void Tween::Kill(bool complete) {
    // Callbacks may drop the last outside reference, and this one keeps the object alive until the
    // end.
    const Ref<Tween> keep = this;
    if (complete)
        Complete();
    // With auto-kill, Complete has already killed the tween by now; the exchange makes onKill run
    // once.
    if (!std::exchange(m_active, false))
        return;
    // Copied before the callbacks are emptied, and called last, when the tween is already
    // inactive.
    const Action killed = onKill;
    ClearCallbacks();
    m_begin = nullptr;
    m_apply = nullptr;
    m_target = nullptr;
    Notify(killed);
}

void Tween::ClearCallbacks() {
    for (Action* callback : {&onComplete, &onStart, &onUpdate, &onPause, &onKill, &onPlay, &onStepComplete})
        *callback = nullptr;
}

void Tween::Update() {
    if (TargetIsGone())
        Kill();
    float seconds = (m_ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale;
    // Written as a negation so that NaN is refused along with zero and negative time.
    if (!IsPlaying() || !(seconds > 0.0f) || std::isinf(seconds))
        return;
    if (m_waited < m_delay) {
        m_waited += seconds;
        // What goes beyond the delay is played at once: 0.48 waited of 0.5 and a frame of 0.05
        // leave 0.03. While the delay lasts, the result is negative.
        seconds = m_waited - m_delay;
    }
    if (seconds >= 0.0f)
        MoveTo(m_elapsed + seconds);
}

void Tween::MoveTo(double elapsed) {
    const Ref<Tween> keep = this;
    if (!std::exchange(m_started, true)) {
        Notify(onStart);
        Notify(onPlay);
    }
    // The start callbacks may have destroyed the target, or killed or completed the tween.
    if (TargetIsGone())
        Kill();
    if (!m_active || m_complete)
        return;

    // Also true for a duration of 0, which keeps the division below from dividing by zero.
    const bool endsAtOnce = !(elapsed < static_cast<double>(m_duration) * INT32_MAX);
    const int64_t loopsDone =
        endsAtOnce ? INT32_MAX : number::SaturateCast<int64_t>(elapsed * kRoundingAllowance / m_duration);
    const bool completes = m_loops > 0 && loopsDone >= m_loops;
    const bool endsLoop = loopsDone > m_loopsDone;
    // Set before the write and the callbacks, so that these see the new state. With 3 loops of 2
    // seconds, 6.5 is cut back to 6.
    m_complete = completes;
    m_loopsDone = completes ? m_loops : loopsDone;
    m_elapsed = completes ? static_cast<double>(m_duration) * m_loops : elapsed;

    if (!logging::Guarded([this] { Write(); })) {
        Kill();
        return;
    }
    Notify(onUpdate);
    // Told once, even if a long frame passes several loops.
    if (endsLoop)
        Notify(onStepComplete);
    if (completes)
        Notify(onComplete);
    // Reads the member again, because onComplete may have restarted the tween.
    if (m_complete && m_autoKill)
        Kill();
}

void Tween::Write() {
    // Taken out before the call, so the start value is read once at most.
    if (const Begin begin = std::exchange(m_begin, nullptr)) {
        Apply apply = begin();
        // The getter may have killed the tween, and then no writer must be stored again.
        if (m_active)
            m_apply = std::make_shared<Apply>(std::move(apply));
    }
    if (const std::shared_ptr<Apply> apply = m_apply)
        (*apply)(EasedProgress());
}

float Tween::EasedProgress() const {
    const int64_t loop = m_complete ? m_loopsDone - 1 : m_loopsDone;
    const bool atEnd = m_complete || m_duration == 0.0f;
    // The rounding allowance can count a loop slightly early, and the clamp turns that tiny
    // negative share into 0.
    float share = atEnd ? 1.0f : Mathf::Clamp01(static_cast<float>(m_elapsed / m_duration - static_cast<double>(loop)));
    // Odd loops run backwards: with 2 seconds a loop, 3.5 is loop 1 at 0.75 and gives 0.25. Two
    // finished loops thus end at the start value.
    if (m_loopType == LoopType::Yoyo && loop % 2 == 1)
        share = 1.0f - share;

    if (m_easeCurve && m_easeCurve->length() > 0)
        return m_easeCurve->Evaluate(
            Mathf::Lerp(m_easeCurve->keys().front().time, m_easeCurve->keys().back().time, share));
    return Easing::Evaluate(m_ease, share, 1.0f);
}

void Tween::Notify(const Action& callback) const {
    logging::Guarded(callback);
}
