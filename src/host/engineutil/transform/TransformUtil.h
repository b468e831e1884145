#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

class Camera;

class Animator;

/// Moves, places and searches transforms for scripts, with plain numbers. Angles are in degrees.
class TransformUtil {
public:
    // Components. A setter replaces those that its suffix names and keeps the others.

    static void SetPositionX(Transform& trans, float x);
    static void SetPositionY(Transform& trans, float y);
    static void SetPositionZ(Transform& trans, float z);
    static void SetPositionXY(Transform& trans, float x, float y);
    static void SetPositionXZ(Transform& trans, float x, float z);
    static void SetPositionYZ(Transform& trans, float y, float z);
    static void SetPosition(Transform& trans, float x, float y, float z);

    static void SetLocalPositionX(Transform& trans, float x);
    static void SetLocalPositionY(Transform& trans, float y);
    static void SetLocalPositionZ(Transform& trans, float z);
    static void SetLocalPositionXY(Transform& trans, float x, float y);
    static void SetLocalPositionXZ(Transform& trans, float x, float z);
    static void SetLocalPositionYZ(Transform& trans, float y, float z);
    static void SetLocalPosition(Transform& trans, float x, float y, float z);

    static void SetLocalScaleX(Transform& trans, float x);
    static void SetLocalScaleY(Transform& trans, float y);
    static void SetLocalScaleZ(Transform& trans, float z);
    static void SetLocalScaleXY(Transform& trans, float x, float y);
    static void SetLocalScaleXZ(Transform& trans, float x, float z);
    static void SetLocalScaleYZ(Transform& trans, float y, float z);
    static void SetLocalScale(Transform& trans, float x, float y, float z);

    static void SetEulerX(Transform& trans, float x);
    static void SetEulerY(Transform& trans, float y);
    static void SetEulerZ(Transform& trans, float z);
    static void SetEulerXY(Transform& trans, float x, float y);
    static void SetEulerXZ(Transform& trans, float x, float z);
    static void SetEulerYZ(Transform& trans, float y, float z);
    static void SetEuler(Transform& trans, float x, float y, float z);

    static void SetLocalEulerX(Transform& trans, float x);
    static void SetLocalEulerY(Transform& trans, float y);
    static void SetLocalEulerZ(Transform& trans, float z);
    static void SetLocalEulerXY(Transform& trans, float x, float y);
    static void SetLocalEulerXZ(Transform& trans, float x, float z);
    static void SetLocalEulerYZ(Transform& trans, float y, float z);
    static void SetLocalEuler(Transform& trans, float x, float y, float z);

    static void GetPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    static void GetLocalPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    static void GetLocalScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    static void GetEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    static void GetLocalEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    static void GetLossyScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z);

    // Facing

    static void SetForward(Transform& trans, float x, float y, float z);
    static Quaternion LookRotationXYZ(float forwardX, float forwardY, float forwardZ);
    static Quaternion LookRotationXYZByUp(float forwardX, float forwardY, float forwardZ, float upX, float upY,
                                          float upZ);

    // Surfaces

    /// Puts the object on the surface at (x, z); `y` is not used. Throws `NullError` when there is no such surface.
    static void SetPositionXZOnOcean(Transform& trans, float x, float z, float y = 0.0f);
    static void SetPositionXZOnLand(Transform& trans, float x, float z, float y = 0.0f);
    static void SetPositionXZYOnCloud(Transform& trans, float x, float z, float y);

    // Interpolation

    /// The position, or the Euler angles, at `t` between two transforms.
    static void LerpPositionXYZ(Transform& source, Transform& target, float t, Out<float> x, Out<float> y,
                                Out<float> z);
    static void LerpLocalPositionXYZ(Transform& source, Transform& target, float t, Out<float> x, Out<float> y,
                                     Out<float> z);
    static void LerpRotationXYZ(Transform& source, Transform& target, float t, Out<float> x, Out<float> y,
                                Out<float> z);
    static void LerpLocalRotationXYZ(Transform& source, Transform& target, float t, Out<float> x, Out<float> y,
                                     Out<float> z);

    /// Moves the share `speed` of the way to the parent's origin.
    static void LerpLocalPosition(Transform& trans, float speed);
    /// Scales the local angles, taken the short way, by 1 - `speed`.
    static void LerpLocalEuler(Transform& trans, float speed);
    /// Wraps once toward [-180, 180].
    static float ClampAngle(float a);

    /// These give `source` the pose of `target`, and do nothing unless both exist.
    static void SyncPosition(const Ref<Transform>& source, const Ref<Transform>& target);
    static void SyncLocalPosition(const Ref<Transform>& source, const Ref<Transform>& target);
    static void SyncPositionDelta(const Ref<Transform>& source, const Ref<Transform>& target, Vector3 delta);
    static void SyncLocalPositionDelta(const Ref<Transform>& source, const Ref<Transform>& target, Vector3 delta);
    static void SyncRotation(const Ref<Transform>& source, const Ref<Transform>& target);
    static void SyncLocalRotation(const Ref<Transform>& source, const Ref<Transform>& target);
    static void SyncRotationDelta(const Ref<Transform>& source, const Ref<Transform>& target, Quaternion delta);
    static void SyncLocalRotationDelta(const Ref<Transform>& source, const Ref<Transform>& target, Quaternion delta);

    /// One step of smoothing from the current value c toward the target t, with the velocity v that the caller keeps.
    static void SmoothDamp3(InOut<float> cx, InOut<float> cy, InOut<float> cz, float tx, float ty, float tz,
                            InOut<float> vx, InOut<float> vy, InOut<float> vz, float smoothTime, float maxSpeed,
                            float deltaTime);
    static void SmoothDamp2(InOut<float> cx, InOut<float> cy, float tx, float ty, InOut<float> vx, InOut<float> vy,
                            float smoothTime, float maxSpeed, float deltaTime);

    // Rotating points and angles

    /// Turns the Euler angles e the share `deltaTime` of the way to te.
    static void QuaternionSlerp(InOut<float> ex, InOut<float> ey, InOut<float> ez, float tex, float tey, float tez,
                                float deltaTime);
    static void QuaternionMulXYZ(float ex, float ey, float ez, InOut<float> x, InOut<float> y, InOut<float> z);
    /// About the world's up axis.
    static Vector3 QuaternionRot(float rot, float x, float y, float z);
    static Vector3 RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle);
    /// Moves the point by the rotated direction.
    static void TransformRTPointXYZ(InOut<float> x, InOut<float> y, InOut<float> z, float eulerX, float eulerY,
                                    float eulerZ, float dirX, float dirY, float dirZ);
    /// Draws a value between 0 and 1 toward 0.5, `times` times.
    static float GeScaleTan(float scale, int times);

    // Searching by name: depth first, a child before its descendants. An absent name equals nothing, and is an
    // error in the other tests.

    static Ref<Transform> FindChild(Transform& root, std::optional<std::string_view> childName, bool recursion,
                                    bool ignoreCase);
    static Ref<Transform> FindChildStartsWith(Transform& root, std::optional<std::string_view> childName,
                                              bool recursion, bool ignoreCase);
    static Ref<Transform> FindChildEndsWith(Transform& root, std::optional<std::string_view> childName, bool recursion,
                                            bool ignoreCase);
    static Ref<Transform> FindChildContains(Transform& root, std::optional<std::string_view> childName, bool recursion,
                                            bool ignoreCase);

    /// Appends every match to `inList`, or to a new list, and gives that list.
    static List<Ref<Transform>> FindChildren(Transform& root, std::optional<std::string_view> childName, bool recursion,
                                             bool ignoreCase, const List<Ref<Transform>>& inList = nullptr);
    static List<Ref<Transform>> FindChildrenStartsWith(Transform& root, std::optional<std::string_view> childName,
                                                       bool recursion, bool ignoreCase,
                                                       const List<Ref<Transform>>& inList = nullptr);
    static List<Ref<Transform>> FindChildrenEndsWith(Transform& root, std::optional<std::string_view> childName,
                                                     bool recursion, bool ignoreCase,
                                                     const List<Ref<Transform>>& inList = nullptr);
    static List<Ref<Transform>> FindChildrenContains(Transform& root, std::optional<std::string_view> childName,
                                                     bool recursion, bool ignoreCase,
                                                     const List<Ref<Transform>>& inList = nullptr);

    /// The same for children that match any of the names.
    static List<Ref<Transform>> FindChildrenArray(Transform& root, const Array<std::optional<std::string>>& childNames,
                                                  bool recursion, bool ignoreCase,
                                                  const List<Ref<Transform>>& inList = nullptr);
    static List<Ref<Transform>> FindChildrenStartsWithArray(Transform& root,
                                                            const Array<std::optional<std::string>>& childNames,
                                                            bool recursion, bool ignoreCase,
                                                            const List<Ref<Transform>>& inList = nullptr);
    static List<Ref<Transform>> FindChildrenEndsWithArray(Transform& root,
                                                          const Array<std::optional<std::string>>& childNames,
                                                          bool recursion, bool ignoreCase,
                                                          const List<Ref<Transform>>& inList = nullptr);
    static List<Ref<Transform>> FindChildrenContainsArray(Transform& root,
                                                          const Array<std::optional<std::string>>& childNames,
                                                          bool recursion, bool ignoreCase,
                                                          const List<Ref<Transform>>& inList = nullptr);

    // Sorting, in place

    static List<Ref<Transform>> SortTransListByName(const List<Ref<Transform>>& transformList);
    /// Names that share their first `prefixLen` characters and end in a number go by that number.
    static List<Ref<Transform>> SortTransListByNameNumber(const List<Ref<Transform>>& transformList, int prefixLen);

    // Tweens

    /// The metres, degrees of turn and degrees of field of view that `IsMainCameraTweening` overlooks.
    static inline float _tweenCamPosThreshold = 0.001f;
    static inline float _tweenCamRotThreshold = 0.001f;
    static inline float _tweenCamFovThreshold = 0.01f;

    static Ref<Tween> DoMovePostion(Transform& target, Vector3 endValue, float duration, Ease ease,
                                    const Action& onComplete = nullptr);
    static Ref<Tween> DoMoveLocalPostion(Transform& target, Vector3 endValue, float duration, Ease ease,
                                         const Action& onComplete = nullptr);
    static Ref<Tween> DoMoveRotation(Transform& target, Vector3 endValue, float duration, RotateMode rotateMode,
                                     Ease ease, const Action& onComplete = nullptr);
    static Ref<Tween> DoMoveLocalRotation(Transform& target, Vector3 endValue, float duration, RotateMode rotateMode,
                                          Ease ease, const Action& onComplete = nullptr);

    /// Both do nothing for an absent target.
    static Ref<Tween> DoShake(const Ref<Transform>& target, float duration, const Action& onComplete = nullptr,
                              float strength = 1.0f, int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                              bool fadeOut = true);
    static void DoKill(const Ref<Transform>& target, bool complete = false);

    /// False, with an error in the log, for an index past the end.
    static bool SetWayPoint(const Array<Vector3>& path, int index, float x, float y, float z);

    /// Whether the main camera is another one, or has moved, turned or zoomed, since anyone last asked.
    static bool IsMainCameraTweening();

    /// Kills every tween without any callback.
    static void StopAndClearAllTweens();

    // Objects

    /// Replaces the object's animator, at once, by a new one.
    static Ref<Animator> RefreshAnimator(SceneObject& go);
    /// These reach the whole subtree, inactive objects included.
    static void ClearTrailRender(Transform& trans);
    static void ClearParticles(Transform& trans);
    /// At the end of the frame; an absent object is ignored.
    static void DestroyGObj(const Ref<SceneObject>& go);

private:
    static int SortTransform(const Ref<Transform>& a, const Ref<Transform>& b);
    static int SortTransformNumber(const Ref<Transform>& a, const Ref<Transform>& b);

    /// The prefix length that `SortTransformNumber` uses.
    static inline int _cacheSortTransformNumber = 0;

    static inline Weak<Camera> _lastMainCamera;
    static inline Vector3 _lastMainCameraPos;
    static inline Quaternion _lastMainCameraRot;
    static inline float _lastMainCameraFov = 0.0f;
};
