#pragma once

#include "engine/math/Color.h"
#include "engine/tween/PathTween.h"

class Material;

enum class RotateMode {
    /// Each Euler angle takes its short way.
    Fast = 0,
    /// Each Euler angle runs to the number given, whole turns included.
    FastBeyond360 = 1,
    /// The angles are added, about the world's axes or about the object's own.
    WorldAxisAdd = 2,
    LocalAxisAdd = 3,
};

/// Starts and stops tweens. Durations are in seconds, and `snapping` rounds to whole numbers.
class Tweens {
public:
    Tweens() = delete;

    static Ref<Tween> Move(Transform& target, Vector3 endValue, float duration, bool snapping = false);
    static Ref<Tween> LocalMove(Transform& target, Vector3 endValue, float duration, bool snapping = false);
    static Ref<Tween> Rotate(Transform& target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
    static Ref<Tween> LocalRotate(Transform& target, Vector3 endValue, float duration,
                                  RotateMode mode = RotateMode::Fast);
    static Ref<Tween> Scale(Transform& target, Vector3 endValue, float duration);

    static Ref<PathTween> Path(Transform& target, TweenPath& path, float duration, PathMode mode = PathMode::Full3D);
    static Ref<PathTween> LocalPath(Transform& target, TweenPath& path, float duration,
                                    PathMode mode = PathMode::Full3D);

    /// Shakes jump about the start value `vibrato` times a second, by at most `strength` on each axis, and end on it.
    /// Each jump goes back the way the last one came, give or take `randomness` degrees.
    static Ref<Tween> Shake(const Delegate<Vector3()>& getter, const Delegate<void(Vector3)>& setter, float duration,
                            Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                            bool fadeOut = true);
    /// The shakes of a transform work on its local values.
    static Ref<Tween> ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Ref<Tween> ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90.0f, bool fadeOut = true);
    static Ref<Tween> ShakeScale(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90.0f, bool fadeOut = true);

    /// Tweens of any value that a getter and a setter reach.
    static Ref<Tween> ToFloat(const Delegate<float()>& getter, const Delegate<void(float)>& setter, float endValue,
                              float duration);
    static Ref<Tween> ToVector(const Delegate<Vector3()>& getter, const Delegate<void(Vector3)>& setter,
                               Vector3 endValue, float duration);
    static Ref<Tween> ToColor(const Delegate<Color()>& getter, const Delegate<void(Color)>& setter, Color endValue,
                              float duration);
    /// `endValue` holds Euler angles.
    static Ref<Tween> ToRotation(const Delegate<Quaternion()>& getter, const Delegate<void(Quaternion)>& setter,
                                 Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);

    /// `propertyId` comes from `Shader::PropertyToID`.
    static Ref<Tween> MaterialOffset(Material& target, Vector2 endValue, int propertyId, float duration);
    static Ref<Tween> MaterialTiling(Material& target, Vector2 endValue, int propertyId, float duration);
    static Ref<Tween> MaterialFloat(Material& target, float endValue, int propertyId, float duration);
    static Ref<Tween> MaterialColor(Material& target, Color endValue, int propertyId, float duration);

    /// Those not yet killed, oldest first.
    static std::vector<Ref<Tween>> ActiveTweens();
    static bool IsTweening(const Ref<RefCounted>& target);
    /// Both give the number of tweens that they killed.
    static int Kill(const Ref<RefCounted>& target, bool complete = false);
    static int KillAll(bool complete = false);
};
