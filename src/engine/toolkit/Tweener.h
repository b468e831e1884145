#pragma once

#include <vector>

#include "core/Delegate.h"
#include "engine/math/Easing.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Toolkit {

/// The toolkit's ease codes: the engine's less one.
enum class EaseType {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

/// Takes a value of up to four numbers from a start to an end, from the next frame on. It ends with its target.
/// An error in a callback is logged.
class Tweener : public RefCounted {
public:
    Action onStart;
    Action onUpdate;
    Action onComplete;
    /// The same three, given the tweener. They run first.
    Delegate<void(Tweener&)> onStartWithTweener;
    Delegate<void(Tweener&)> onUpdateWithTweener;
    Delegate<void(Tweener&)> onCompleteWithTweener;
    Variant userData;

    READONLY Vector4 startValue;
    READONLY Vector4 endValue;
    READONLY Vector4 value;
    /// The eased share of the way from start to end.
    READONLY float progress = 0.0f;
    READONLY float duration = 0.0f;
    READONLY float delay = 0.0f;
    READONLY EaseType ease = EaseType::QuadOut;
    READONLY bool snapping = false;
    READONLY bool ignoreEngineTimeScale = false;
    /// What the tween belongs to: a widget, a transition, a gear, or anything else.
    READONLY Variant target;
    READONLY bool completed = false;

    /// Writes each new value to where it belongs, before the callbacks; clearing those leaves it in place.
    NATIVE_ONLY Delegate<void(Tweener&)> apply;

    Tweener& SetDelay(float seconds);
    Tweener& SetEase(EaseType type);
    /// Rounds the value to whole numbers.
    Tweener& SetSnapping(bool enabled);
    Tweener& SetIgnoreEngineTimeScale(bool ignore);
    Tweener& SetTarget(const Variant& owner);
    Tweener& SetUserData(const Variant& newData);
    Tweener& OnStart(const Action& callback);
    Tweener& OnUpdate(const Action& callback);
    Tweener& OnComplete(const Action& callback);
    /// Clears all six.
    void ClearCallbacks();

    PROPERTY bool isRunning() const { return !m_ended; }
    /// With `complete`, it first jumps to the end and calls back.
    void Kill(bool complete = false);

private:
    friend class Tweens;

    void Advance();
    void MoveTo(float time);
    void Notify(const Delegate<void(Tweener&)>& withTweener, const Action& plain);

    float m_elapsed = 0.0f;
    bool m_started = false;
    bool m_ended = false;
};

/// Starts and finds tweeners.
class Tweens {
public:
    Tweens() = delete;

    static Ref<Tweener> To(float start, float end, float duration);
    static Ref<Tweener> ToVector2(Vector2 start, Vector2 end, float duration);
    static Ref<Tweener> ToVector4(Vector4 start, Vector4 end, float duration);

    static std::vector<Ref<Tweener>> GetRunning();
    static bool IsTweening(const Variant& target);
    static void Kill(const Variant& target, bool complete = false);

    static float Evaluate(EaseType ease, float time, float duration,
                          float overshootOrAmplitude = Easing::DefaultOvershoot, float period = 0.0f);

    /// One frame's step of every tweener.
    NATIVE_ONLY static void Update();
};

} // namespace Toolkit
