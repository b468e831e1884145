// The tween shortcuts of `TransformExtension` and `TransformUtil`.

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "host/battle/curves/CurveTool.h"
#include "host/engineutil/axes/Axes.h"
#include "host/engineutil/transform/TransformExtension.h"
#include "host/engineutil/transform/TransformUtil.h"

namespace {

// A move must be longer than this, in scene units, before the object is turned to face it. A way
// of almost no length has no usable direction for `LookRotation`.
constexpr float kShortestFacedWay = 0.001f;

// Reads the world Euler angles once, when the tween is made, and applies the change to them to get
// a full end value. Later turns by other code do not alter that goal. Euler angles are not unique,
// (100, 0, 0) being the same rotation as (80, 180, 180), so the angles read back may differ from
// those last set.
Ref<Tween> Rotate(Transform& target, const axes::Change& change, float duration) {
    return Tweens::Rotate(target, change.AppliedTo(target.eulerAngles()), duration);
}

// The same against the parent's space. Both the angles read and the tween started must be local,
// or the end value would mix two spaces.
Ref<Tween> LocalRotate(Transform& target, const axes::Change& change, float duration) {
    return Tweens::LocalRotate(target, change.AppliedTo(target.localEulerAngles()), duration);
}

// Counts an absent array as empty, so the length check and the error messages need no null test of
// their own.
int CountOf(const Array<Vector3>& points) {
    return points ? points.Count() : 0;
}

/// A negative index throws.
bool TrySetWayPoint(const Array<Vector3>& points, int index, Vector3 point) {
    // The null test has to come first, since `Count` is read from the array. An index equal to the
    // count is refused too: index 3 of a three-point array gives false.
    if (!points || index >= points.Count())
        return false;
    // Writes into the caller's own array, so everyone who holds that array sees the new point.
    points[index] = point;
    return true;
}

/// The first point is not among the way points: a path starts where its object stands.
Ref<TweenPath> SmoothPathThrough(const Array<Vector3>& points, bool closed, float shrinkScale) {
    // Rejects an absent array as well as one with a single point, because one segment needs two
    // ends. The callers rely on this when they read the first point afterwards.
    if (CountOf(points) < 2)
        throw ArgumentError(text::Format("不合法的路径点:{0}", points));
    const List<Vector3> list(points.items());
    // The control points of a closed curve are computed by a separate routine; the loop below
    // reads both results with the same indices.
    const Array<Vector3> controls = closed ? CurveTool::GetCloseCurveControlPoints(list, shrinkScale)
                                           : CurveTool::GetOpenCurveControlPoints(list, shrinkScale);
    std::vector<Vector3> wayPoints;
    // Each segment adds three entries: its end point, then its two control points, the grouping
    // that a cubic Bezier path expects. For three points the loop adds point 1 with controls 1 and
    // 2, then point 2 with controls 3 and 4, six entries in all. Control 0 is skipped, so the
    // control array must hold at least 2 * count - 1 entries.
    for (int end = 1; end < list.Count(); ++end)
        wayPoints.insert(wayPoints.end(), {list[end], controls[2 * end - 1], controls[2 * end]});
    return New<TweenPath>(PathType::CubicBezier, Array<Vector3>(std::move(wayPoints)));
}

} // namespace

// With `orientation` set, the object snaps at once to face its goal and only then starts to move;
// the turn is not animated. The way is measured from the position at the time of the call, so a
// tween that starts later does not turn it again.
Ref<Tween> TransformExtension::DOMovePosition(Transform& target, Vector3 endValue, float duration, bool snapping,
                                              bool orientation) {
    if (const Vector3 way = endValue - target.position(); orientation && way.magnitude() > kShortestFacedWay)
        target.set_rotation(Quaternion::LookRotation(way));
    return Tweens::Move(target, endValue, duration, snapping);
}

Ref<Tween> TransformExtension::DOMoveXYZ(Transform& target, float endX, float endY, float endZ, float duration,
                                         bool snapping, bool orientation) {
    return DOMovePosition(target, {endX, endY, endZ}, duration, snapping, orientation);
}

// The z coordinate is read once, now, and becomes part of the goal. From (1, 2, 3), a move to x 5
// and y 6 aims at (5, 6, 3), even if something else changes z before the end.
Ref<Tween> TransformExtension::DOMoveXY(Transform& target, float endX, float endY, float duration, bool snapping,
                                        bool orientation) {
    return DOMovePosition(target, {endX, endY, target.position().z}, duration, snapping, orientation);
}

Ref<Tween> TransformExtension::DOMoveXZ(Transform& target, float endX, float endZ, float duration, bool snapping,
                                        bool orientation) {
    return DOMovePosition(target, {endX, target.position().y, endZ}, duration, snapping, orientation);
}

Ref<Tween> TransformExtension::DOMoveYZ(Transform& target, float endY, float endZ, float duration, bool snapping,
                                        bool orientation) {
    return DOMovePosition(target, {target.position().x, endY, endZ}, duration, snapping, orientation);
}

// Works wholly in the parent's space: the way is a difference of local positions, so the facing
// must be set as a local rotation. Setting the world rotation here would face the wrong way under
// a turned parent.
Ref<Tween> TransformExtension::DOLocalMovePosition(Transform& target, Vector3 endValue, float duration, bool snapping,
                                                   bool orientation) {
    if (const Vector3 way = endValue - target.localPosition(); orientation && way.magnitude() > kShortestFacedWay)
        target.set_localRotation(Quaternion::LookRotation(way));
    return Tweens::LocalMove(target, endValue, duration, snapping);
}

Ref<Tween> TransformExtension::DOLocalMoveXYZ(Transform& target, float endX, float endY, float endZ, float duration,
                                              bool snapping, bool orientation) {
    return DOLocalMovePosition(target, {endX, endY, endZ}, duration, snapping, orientation);
}

// The missing coordinate comes from the local position, since the goal is read as a local one.
Ref<Tween> TransformExtension::DOLocalMoveXY(Transform& target, float endX, float endY, float duration, bool snapping,
                                             bool orientation) {
    return DOLocalMovePosition(target, {endX, endY, target.localPosition().z}, duration, snapping, orientation);
}

Ref<Tween> TransformExtension::DOLocalMoveXZ(Transform& target, float endX, float endZ, float duration, bool snapping,
                                             bool orientation) {
    return DOLocalMovePosition(target, {endX, target.localPosition().y, endZ}, duration, snapping, orientation);
}

Ref<Tween> TransformExtension::DOLocalMoveYZ(Transform& target, float endY, float endZ, float duration, bool snapping,
                                             bool orientation) {
    return DOLocalMovePosition(target, {target.localPosition().x, endY, endZ}, duration, snapping, orientation);
}

// Names only the component to change; `Rotate` supplies the current angles. The duration is passed
// on unchanged, however small or large the turn is.
Ref<Tween> TransformExtension::DORotateX(Transform& target, float endX, float duration) {
    return Rotate(target, {.x = endX}, duration);
}

Ref<Tween> TransformExtension::DORotateY(Transform& target, float endY, float duration) {
    return Rotate(target, {.y = endY}, duration);
}

Ref<Tween> TransformExtension::DORotateZ(Transform& target, float endZ, float duration) {
    return Rotate(target, {.z = endZ}, duration);
}

Ref<Tween> TransformExtension::DORotateXY(Transform& target, float endX, float endY, float duration) {
    return Rotate(target, {.x = endX, .y = endY}, duration);
}

Ref<Tween> TransformExtension::DORotateXZ(Transform& target, float endX, float endZ, float duration) {
    return Rotate(target, {.x = endX, .z = endZ}, duration);
}

Ref<Tween> TransformExtension::DORotateYZ(Transform& target, float endY, float endZ, float duration) {
    return Rotate(target, {.y = endY, .z = endZ}, duration);
}

// Differs from `DORotateX` in the helper alone, which reads and tweens local angles.
Ref<Tween> TransformExtension::DOLocalRotateX(Transform& target, float endX, float duration) {
    return LocalRotate(target, {.x = endX}, duration);
}

Ref<Tween> TransformExtension::DOLocalRotateY(Transform& target, float endY, float duration) {
    return LocalRotate(target, {.y = endY}, duration);
}

Ref<Tween> TransformExtension::DOLocalRotateZ(Transform& target, float endZ, float duration) {
    return LocalRotate(target, {.z = endZ}, duration);
}

Ref<Tween> TransformExtension::DOLocalRotateXY(Transform& target, float endX, float endY, float duration) {
    return LocalRotate(target, {.x = endX, .y = endY}, duration);
}

Ref<Tween> TransformExtension::DOLocalRotateXZ(Transform& target, float endX, float endZ, float duration) {
    return LocalRotate(target, {.x = endX, .z = endZ}, duration);
}

Ref<Tween> TransformExtension::DOLocalRotateYZ(Transform& target, float endY, float endZ, float duration) {
    return LocalRotate(target, {.y = endY, .z = endZ}, duration);
}

// Puts the strength in the x slot and 0 in the others, so the shake stays on one axis. `snapping`
// and `fadeOut` are adjacent booleans, so swapping them would compile without complaint.
Ref<Tween> TransformExtension::DoShakePositionX(Transform& transform, float duration, float strength, int vibrato,
                                                float randomness, bool snapping, bool fadeOut) {
    return Tweens::ShakePosition(transform, duration, {strength, 0.0f, 0.0f}, vibrato, randomness, snapping, fadeOut);
}

Ref<Tween> TransformExtension::DoShakePositionXY(Transform& transform, float duration, float strengthX, float strengthY,
                                                 int vibrato, float randomness, bool snapping, bool fadeOut) {
    return Tweens::ShakePosition(transform, duration, {strengthX, strengthY, 0.0f}, vibrato, randomness, snapping,
                                 fadeOut);
}

Ref<Tween> TransformExtension::DoShakePositionXZ(Transform& transform, float duration, float strengthX, float strengthZ,
                                                 int vibrato, float randomness, bool snapping, bool fadeOut) {
    return Tweens::ShakePosition(transform, duration, {strengthX, 0.0f, strengthZ}, vibrato, randomness, snapping,
                                 fadeOut);
}

Ref<Tween> TransformExtension::DoShakePositionXYZ(Transform& transform, float duration, float strengthX,
                                                  float strengthY, float strengthZ, int vibrato, float randomness,
                                                  bool snapping, bool fadeOut) {
    return Tweens::ShakePosition(transform, duration, {strengthX, strengthY, strengthZ}, vibrato, randomness, snapping,
                                 fadeOut);
}

// The strength is an angle in degrees here. The rotation and scale shakes have no `snapping` flag,
// so the last argument is `fadeOut` alone and a position shake's argument list does not fit.
Ref<Tween> TransformExtension::DoShakeRotationX(Transform& transform, float duration, float strength, int vibrato,
                                                float randomness, bool fadeOut) {
    return Tweens::ShakeRotation(transform, duration, {strength, 0.0f, 0.0f}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeRotationY(Transform& transform, float duration, float strength, int vibrato,
                                                float randomness, bool fadeOut) {
    return Tweens::ShakeRotation(transform, duration, {0.0f, strength, 0.0f}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeRotationZ(Transform& transform, float duration, float strength, int vibrato,
                                                float randomness, bool fadeOut) {
    return Tweens::ShakeRotation(transform, duration, {0.0f, 0.0f, strength}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeRotationXY(Transform& transform, float duration, float strengthX, float strengthY,
                                                 int vibrato, float randomness, bool fadeOut) {
    return Tweens::ShakeRotation(transform, duration, {strengthX, strengthY, 0.0f}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeRotationXZ(Transform& transform, float duration, float strengthX, float strengthZ,
                                                 int vibrato, float randomness, bool fadeOut) {
    return Tweens::ShakeRotation(transform, duration, {strengthX, 0.0f, strengthZ}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeRotationXYZ(Transform& transform, float duration, float strengthX,
                                                  float strengthY, float strengthZ, int vibrato, float randomness,
                                                  bool fadeOut) {
    return Tweens::ShakeRotation(transform, duration, {strengthX, strengthY, strengthZ}, vibrato, randomness, fadeOut);
}

// The strength is an amount of scale, not a distance. The variants differ only in which slots of
// the strength vector they fill.
Ref<Tween> TransformExtension::DoShakeScaleX(Transform& transform, float duration, float strength, int vibrato,
                                             float randomness, bool fadeOut) {
    return Tweens::ShakeScale(transform, duration, {strength, 0.0f, 0.0f}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeScaleY(Transform& transform, float duration, float strength, int vibrato,
                                             float randomness, bool fadeOut) {
    return Tweens::ShakeScale(transform, duration, {0.0f, strength, 0.0f}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeScaleZ(Transform& transform, float duration, float strength, int vibrato,
                                             float randomness, bool fadeOut) {
    return Tweens::ShakeScale(transform, duration, {0.0f, 0.0f, strength}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeScaleXY(Transform& transform, float duration, float strengthX, float strengthY,
                                              int vibrato, float randomness, bool fadeOut) {
    return Tweens::ShakeScale(transform, duration, {strengthX, strengthY, 0.0f}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeScaleXZ(Transform& transform, float duration, float strengthX, float strengthZ,
                                              int vibrato, float randomness, bool fadeOut) {
    return Tweens::ShakeScale(transform, duration, {strengthX, 0.0f, strengthZ}, vibrato, randomness, fadeOut);
}

Ref<Tween> TransformExtension::DoShakeScaleXYZ(Transform& transform, float duration, float strengthX, float strengthY,
                                               float strengthZ, int vibrato, float randomness, bool fadeOut) {
    return Tweens::ShakeScale(transform, duration, {strengthX, strengthY, strengthZ}, vibrato, randomness, fadeOut);
}

// The path starts without way points, since the array passed is null. `EnsureWayPointLength` has
// to give a path its array before `SetWayPoint` can store anything in it.
Ref<PathTween> TransformExtension::DOEmptyPath(Transform& target, float duration, PathType pathType, PathMode pathMode,
                                               int subdivisionsXSegment) {
    return Tweens::Path(target, *New<TweenPath>(pathType, nullptr, subdivisionsXSegment), duration, pathMode);
}

// The same, with way points that count as local positions.
Ref<PathTween> TransformExtension::DOLocalEmptyPath(Transform& target, float duration, PathType pathType,
                                                    PathMode pathMode, int subdivisionsXSegment) {
    return Tweens::LocalPath(target, *New<TweenPath>(pathType, nullptr, subdivisionsXSegment), duration, pathMode);
}

// Leaves an array of the right length alone, and otherwise puts a new one in its place. Code that
// kept the old array no longer sees the path's points after a resize.
void TransformExtension::EnsureWayPointLength(TweenPath& path, int length) {
    if (!path.wps || path.wps.Count() != length) {
        const auto resized = Array<Vector3>::OfLength(length);
        // Copies as many points as fit in both arrays: going from 3 to 5 keeps all three, going
        // from 3 to 2 drops the last. An absent array has nothing to copy.
        if (path.wps)
            std::copy_n(path.wps.items().begin(), std::min(length, path.wps.Count()), resized.items().begin());
        path.wps = resized;
    }
}

// A missing array or an index past the end is only logged and the path stays as it was, so the
// caller gets no sign of failure. Call `EnsureWayPointLength` first.
void TransformExtension::SetWayPoint(TweenPath& path, int index, float x, float y, float z) {
    if (!TrySetWayPoint(path.wps, index, {x, y, z}))
        logging::Error(text::Format("WayPoint设置不合法:{0},count:{1}", path.wps, CountOf(path.wps)));
}

Ref<PathTween> TransformExtension::SetLookAtXYZ(PathTween& tweener, float x, float y, float z, bool stableZRotation) {
    return tweener.SetLookAt(Vector3(x, y, z), stableZRotation);
}

// Runs the object along a smooth curve through the given points, starting with a jump to the first
// one.
Ref<PathTween> TransformExtension::DOBezierCurvePath(Transform& target, const Array<Vector3>& originPoints,
                                                     float duration, bool closeCurve, PathMode pathMode,
                                                     float shrinkScale) {
    // Built before the object is touched, so too few points throw while the object is still in its
    // old place.
    const Ref<TweenPath> path = SmoothPathThrough(originPoints, closeCurve, shrinkScale);
    // The path leaves out its first point and starts where the object stands. Without this jump,
    // the first segment would begin at the object's old position.
    target.set_position(originPoints[0]);
    return Tweens::Path(target, *path, duration, pathMode)->SetOptions(closeCurve);
}

Ref<PathTween> TransformExtension::DOLocalBezierCurvePath(Transform& target, const Array<Vector3>& originPoints,
                                                          float duration, bool closeCurve, PathMode pathMode,
                                                          float shrinkScale) {
    const Ref<TweenPath> path = SmoothPathThrough(originPoints, closeCurve, shrinkScale);
    // Sets the local position because the points are in the parent's space, matching the
    // `LocalPath` tween below.
    target.set_localPosition(originPoints[0]);
    return Tweens::LocalPath(target, *path, duration, pathMode)->SetOptions(closeCurve);
}

// Unlike `DOMovePosition`, this never turns the object, and it sets an easing and a completion
// callback.
Ref<Tween> TransformUtil::DoMovePostion(Transform& target, Vector3 endValue, float duration, Ease ease,
                                        const Action& onComplete) {
    return Tweens::Move(target, endValue, duration)->SetEase(ease)->OnComplete(onComplete);
}

Ref<Tween> TransformUtil::DoMoveLocalPostion(Transform& target, Vector3 endValue, float duration, Ease ease,
                                             const Action& onComplete) {
    return Tweens::LocalMove(target, endValue, duration)->SetEase(ease)->OnComplete(onComplete);
}

// `endValue` holds all three Euler angles; none is filled in from the current rotation.
// `rotateMode` decides how the tween treats them.
Ref<Tween> TransformUtil::DoMoveRotation(Transform& target, Vector3 endValue, float duration, RotateMode rotateMode,
                                         Ease ease, const Action& onComplete) {
    return Tweens::Rotate(target, endValue, duration, rotateMode)->SetEase(ease)->OnComplete(onComplete);
}

Ref<Tween> TransformUtil::DoMoveLocalRotation(Transform& target, Vector3 endValue, float duration,
                                              RotateMode rotateMode, Ease ease, const Action& onComplete) {
    return Tweens::LocalRotate(target, endValue, duration, rotateMode)->SetEase(ease)->OnComplete(onComplete);
}

// Shakes all three axes equally: a strength of 2 becomes (2, 2, 2).
Ref<Tween> TransformUtil::DoShake(const Ref<Transform>& target, float duration, const Action& onComplete,
                                  float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    // No tween is made here, so `onComplete` never runs, and a caller must test the result before
    // chaining on it.
    if (!target)
        return nullptr;
    return Tweens::ShakePosition(*target, duration, Vector3::one * strength, vibrato, randomness, snapping, fadeOut)
        ->OnComplete(onComplete);
}

void TransformUtil::DoKill(const Ref<Transform>& target, bool complete) {
    if (target)
        Tweens::Kill(target, complete);
}

// Shares its bounds test with the `TransformExtension` version, but works on a bare array and
// reports failure to the caller.
bool TransformUtil::SetWayPoint(const Array<Vector3>& path, int index, float x, float y, float z) {
    if (TrySetWayPoint(path, index, {x, y, z}))
        return true;
    logging::Error(text::Format("WayPoint设置不合法:count:{0}", CountOf(path)));
    return false;
}

// Compares the camera with the state saved by the previous call, then saves the new state. That
// state is shared by all callers: a second call straight after the first finds nothing changed, so
// two users who poll separately take changes from each other.
bool TransformUtil::IsMainCameraTweening() {
    const Ref<Camera> camera = Camera::main();
    // Must be worked out before the next line overwrites the remembered camera. With nothing
    // remembered yet, the first call that finds a camera returns true.
    const bool replaced = camera != (_lastMainCamera ? _lastMainCamera.Lock() : nullptr);
    _lastMainCamera = camera;
    // Without a camera there is no pose to read, so the saved one stays as it was. It cannot
    // mislead later, because the next camera to appear counts as replaced and gives true by
    // itself.
    if (!camera)
        return replaced;

    const Vector3 position = camera->transform().position();
    const Quaternion rotation = camera->transform().rotation();
    // One of the three is enough, and each must exceed its threshold. With the default of 0.01, a
    // field of view going from 60 to 60.005 is overlooked, while 60.02 counts.
    const bool moved = Vector3::Distance(position, _lastMainCameraPos) > _tweenCamPosThreshold ||
                       Quaternion::Angle(rotation, _lastMainCameraRot) > _tweenCamRotThreshold ||
                       Mathf::Abs(camera->fieldOfView - _lastMainCameraFov) > _tweenCamFovThreshold;
    // Saved even when the change was too small to count, so each call measures from the previous
    // call and not from the last reported move.
    _lastMainCameraPos = position;
    _lastMainCameraRot = rotation;
    _lastMainCameraFov = camera->fieldOfView;
    return replaced || moved;
}

void TransformUtil::StopAndClearAllTweens() {
    // The callbacks have to go before the kill, since killing tweens that still hold them could
    // run code in the middle of the clean-up.
    for (const Ref<Tween>& tween : Tweens::ActiveTweens())
        tween->ClearCallbacks();
    Tweens::KillAll();
}
