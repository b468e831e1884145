#pragma once

#include <functional>
#include <memory>

#include "core/Delegate.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Easing.h"

enum class LoopType { Restart = 0, Yoyo = 1 };

/// A change over time, made by `Tweens`. It reads its start value at its first update, advances once a frame after
/// the behaviours' `Update`, and is killed when it completes or its target is destroyed. The settings give the tween
/// back, so that they chain; on a killed tween every operation does nothing.
class Tween : public RefCounted {
public:
    /// Writes the value at an eased progress, which is 0 at the start and 1 at the end.
    using Apply = std::function<void(float progress)>;
    /// Reads the start value and gives the writer.
    using Begin = std::function<Apply()>;

    NATIVE_ONLY Tween(float duration, Begin begin);

    /// Once, after the delay.
    Action onStart;
    /// At the start, and when it resumes after a pause.
    Action onPlay;
    Action onUpdate;
    /// At the end of each loop.
    Action onStepComplete;
    Action onComplete;
    Action onPause;
    Action onKill;
    float timeScale = 1.0f;

    /// What `Tweens::Kill` finds it by.
    PROPERTY const Ref<RefCounted>& target() const { return m_target; }
    /// Seconds for one loop.
    PROPERTY float duration() const { return m_duration; }
    /// Seconds played, over all loops and without the delay.
    PROPERTY float elapsed() const { return static_cast<float>(m_elapsed); }

    /// `OutQuad` at first.
    Ref<Tween> SetEase(Ease ease);
    /// The curve's whole time range is stretched over the duration.
    Ref<Tween> SetEase(AnimationCurve& curve);
    Ref<Tween> SetDelay(float seconds);
    /// A negative count loops for ever.
    Ref<Tween> SetLoops(int loops, LoopType type = LoopType::Restart);
    Ref<Tween> SetUpdate(bool ignoreTimeScale);
    /// A tween that is kept after it completes can be restarted.
    Ref<Tween> SetAutoKill(bool autoKill = true);
    Ref<Tween> SetTarget(const Ref<RefCounted>& target);

    /// Each replaces the callback of its name.
    Ref<Tween> OnStart(const Action& action) { return Set(onStart, action); }
    Ref<Tween> OnPlay(const Action& action) { return Set(onPlay, action); }
    Ref<Tween> OnUpdate(const Action& action) { return Set(onUpdate, action); }
    Ref<Tween> OnStepComplete(const Action& action) { return Set(onStepComplete, action); }
    Ref<Tween> OnComplete(const Action& action) { return Set(onComplete, action); }
    Ref<Tween> OnPause(const Action& action) { return Set(onPause, action); }
    Ref<Tween> OnKill(const Action& action) { return Set(onKill, action); }

    void ClearCallbacks();

    /// False once it is killed.
    bool IsActive() const { return m_active; }
    bool IsPlaying() const { return m_active && !m_paused && !m_complete; }
    bool IsComplete() const { return m_complete; }

    void Play();
    void Pause();
    /// Plays again from the start value that it read the first time.
    void Restart();
    /// Jumps to the end. One that loops for ever has none, and stays as it is.
    void Complete();
    void Kill(bool complete = false);

    /// One frame of playback.
    NATIVE_ONLY void Update();

private:
    Ref<Tween> Set(Action& callback, const Action& action);
    bool TargetIsGone() const { return m_target.counted() && !m_target; }
    void MoveTo(double elapsed);
    void Write();
    float EasedProgress() const;
    void Notify(const Action& callback) const;

    Begin m_begin;
    /// Shared, because a writer that calls a script may see its own tween killed.
    std::shared_ptr<Apply> m_apply;
    Ref<RefCounted> m_target;
    Ref<AnimationCurve> m_easeCurve;
    Ease m_ease = Ease::OutQuad;
    LoopType m_loopType = LoopType::Restart;
    int m_loops = 1;
    int64_t m_loopsDone = 0;
    float m_duration;
    float m_delay = 0.0f;
    float m_waited = 0.0f;
    double m_elapsed = 0.0;
    bool m_ignoreTimeScale = false;
    bool m_autoKill = true;
    bool m_active = true;
    bool m_started = false;
    bool m_paused = false;
    bool m_complete = false;
};
