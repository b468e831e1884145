/*
 * Declares the script-facing calls on a transform: component setters and getters, conversions
 * between spaces, tweens, shakes and path tweens, with a few calls on character controllers and
 * animators. The functions are static and the class holds no data, so what lasts between calls
 * lives in the objects passed in and in the tweens returned. Transforms come by reference and must
 * exist, while an animator comes as a `Ref` that may be null. Paths can be built in two ways: fill
 * an empty one point by point before its first update, or hand over the points at once for a
 * curve.
 */
#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/PathTween.h"

// These two appear here only behind a reference or a `Ref`, so a declaration is enough. Code that
// uses their members has to include their headers itself, as the source with the component helpers
// does.
class Animator;
class CharacterController;

/// Methods that scripts call on a transform with plain numbers, so that no vector objects are made. A setter
/// replaces the components that its suffix names and keeps the others as the transform reports them.
class TransformExtension {
public:
    // Components

    EXTENSION static void SetPositionX(Transform& trans, float x);
    // A transform at (1, 2, 3) ends at (1, 9, 3) after `SetPositionY` with 9: x and z are read and
    // written back.
    EXTENSION static void SetPositionY(Transform& trans, float y);
    EXTENSION static void SetPositionZ(Transform& trans, float z);
    // To change two axes, one call to a two-axis setter replaces two single-axis calls, each of
    // which would read and write the whole position.
    EXTENSION static void SetPositionXY(Transform& trans, float x, float y);
    EXTENSION static void SetPositionXZ(Transform& trans, float x, float z);
    EXTENSION static void SetPositionYZ(Transform& trans, float y, float z);
    // Names no axis and takes all three, so nothing is kept from the old position. The full
    // setters of the groups below follow the same pattern.
    EXTENSION static void SetPosition(Transform& trans, float x, float y, float z);

    // The same seven forms, relative to the parent instead of the world.
    EXTENSION static void SetLocalPositionX(Transform& trans, float x);
    EXTENSION static void SetLocalPositionY(Transform& trans, float y);
    EXTENSION static void SetLocalPositionZ(Transform& trans, float z);
    EXTENSION static void SetLocalPositionXY(Transform& trans, float x, float y);
    EXTENSION static void SetLocalPositionXZ(Transform& trans, float x, float z);
    EXTENSION static void SetLocalPositionYZ(Transform& trans, float y, float z);
    EXTENSION static void SetLocalPosition(Transform& trans, float x, float y, float z);

    // Scale can be set only locally. The world scale has just a getter, `GetLossyScale`.
    EXTENSION static void SetLocalScaleX(Transform& trans, float x);
    EXTENSION static void SetLocalScaleY(Transform& trans, float y);
    EXTENSION static void SetLocalScaleZ(Transform& trans, float z);
    EXTENSION static void SetLocalScaleXY(Transform& trans, float x, float y);
    EXTENSION static void SetLocalScaleXZ(Transform& trans, float x, float z);
    EXTENSION static void SetLocalScaleYZ(Transform& trans, float y, float z);
    EXTENSION static void SetLocalScale(Transform& trans, float x, float y, float z);

    // The angles that a setter keeps are those read back from the transform, which need not be the
    // ones set before, because one rotation has several Euler forms: (100, 0, 0) and (80, 180,
    // 180) are the same. Setting X and later Y can therefore bring in a Z that nobody set.
    EXTENSION static void SetEulerX(Transform& trans, float x);
    EXTENSION static void SetEulerY(Transform& trans, float y);
    EXTENSION static void SetEulerZ(Transform& trans, float z);
    EXTENSION static void SetEulerXY(Transform& trans, float x, float y);
    EXTENSION static void SetEulerXZ(Transform& trans, float x, float z);
    EXTENSION static void SetEulerYZ(Transform& trans, float y, float z);
    // Takes all three angles, so nothing is read back. Prefer it to a series of single-axis calls
    // when the exact angles matter.
    EXTENSION static void SetEuler(Transform& trans, float x, float y, float z);

    // The same forms for the rotation relative to the parent, with the same caution about kept
    // angles.
    EXTENSION static void SetLocalEulerX(Transform& trans, float x);
    EXTENSION static void SetLocalEulerY(Transform& trans, float y);
    EXTENSION static void SetLocalEulerZ(Transform& trans, float z);
    EXTENSION static void SetLocalEulerXY(Transform& trans, float x, float y);
    EXTENSION static void SetLocalEulerXZ(Transform& trans, float x, float z);
    EXTENSION static void SetLocalEulerYZ(Transform& trans, float y, float z);
    EXTENSION static void SetLocalEuler(Transform& trans, float x, float y, float z);

    // The getters return nothing and write to three separate floats, so a script gets the numbers
    // without a vector object. A caller that needs one axis still has to supply all three.
    EXTENSION static void GetPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetLocalPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetLocalScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetLocalEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    // Has no setter to match it; a wanted world scale has to be reached through the local scale.
    EXTENSION static void GetLossyScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    // Of the three axis getters from here on, only this one has a matching setter, `SetForward`.
    EXTENSION static void GetForward(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetRight(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetUp(Transform& trans, Out<float> x, Out<float> y, Out<float> z);

    // Other components

    /// Puts the controller's centre `plus` radii above the local height of `trans`.
    EXTENSION static void SetCharacterY(CharacterController& cc, Transform& trans, float plus);
    /// The whole subtree, inactive objects included.
    EXTENSION static void ClearTrailRender(Transform& trans);
    /// Seconds; 0 when the animator's controller has no clip of that name.
    EXTENSION static float GetClipLength(const Ref<Animator>& anim, std::string_view clip);
    /// Also plays the state of that name when there is such a clip.
    EXTENSION static float GetClipLengthAndPlay(const Ref<Animator>& anim, std::string_view clip);

    // Rotation and conversions

    EXTENSION static void SetRotation(Transform& trans, float x, float y, float z, float w);
    // Takes a direction as three floats; the result can be read back with `GetForward`.
    EXTENSION static void SetForward(Transform& trans, float x, float y, float z);
    // The up vector defaults to (0, 1, 0), and each part has its own default. Giving only `upX` as
    // 1 therefore means (1, 1, 0), not (1, 0, 0), so pass all three parts or none.
    EXTENSION static void LookAtXYZ(Transform& trans, float x, float y, float z, float upX = 0.0f, float upY = 1.0f,
                                    float upZ = 0.0f);
    EXTENSION static void SetLocalIdentity(Transform& trans);

    // The conversions work in place: the three variables go in with the old coordinates and come
    // out with the new ones. Copy them first if the originals are still needed.
    EXTENSION static void TransformPointXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
    EXTENSION static void TransformDirectionXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
    EXTENSION static void TransformVectorXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
    // These three go the opposite way to the three above, also in place. Use the same kind for the
    // way back as for the way there, since points, directions and vectors are converted
    // differently.
    EXTENSION static void InverseTransformPointXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
    EXTENSION static void InverseTransformDirectionXYZ(Transform& trans, InOut<float> x, InOut<float> y,
                                                       InOut<float> z);
    EXTENSION static void InverseTransformVectorXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);

    // Tweens. The axes that a name leaves out keep their present values, or are not shaken.

    /// With `orientation` the object first turns, at once, toward where it is going.
    EXTENSION static Ref<Tween> DOMovePosition(Transform& target, Vector3 endValue, float duration,
                                               bool snapping = false, bool orientation = false);
    // The same move with the end point as three floats. `snapping` and `orientation` are
    // neighbouring bools, so swapping them compiles without complaint, and `orientation` can be
    // given only together with `snapping`.
    EXTENSION static Ref<Tween> DOMoveXYZ(Transform& target, float endX, float endY, float endZ, float duration,
                                          bool snapping = false, bool orientation = false);
    // From (1, 2, 3), a move to X 5 and Y 6 ends at (5, 6, 3). Moves come for pairs of axes or all
    // three; for a single axis, pass the present value of the other.
    EXTENSION static Ref<Tween> DOMoveXY(Transform& target, float endX, float endY, float duration,
                                         bool snapping = false, bool orientation = false);
    EXTENSION static Ref<Tween> DOMoveXZ(Transform& target, float endX, float endZ, float duration,
                                         bool snapping = false, bool orientation = false);
    EXTENSION static Ref<Tween> DOMoveYZ(Transform& target, float endY, float endZ, float duration,
                                         bool snapping = false, bool orientation = false);

    // From here the end values are relative to the parent. The parameters and defaults match those
    // of the world-space moves, so a call can change space by its name alone.
    EXTENSION static Ref<Tween> DOLocalMovePosition(Transform& target, Vector3 endValue, float duration,
                                                    bool snapping = false, bool orientation = false);
    EXTENSION static Ref<Tween> DOLocalMoveXYZ(Transform& target, float endX, float endY, float endZ, float duration,
                                               bool snapping = false, bool orientation = false);
    EXTENSION static Ref<Tween> DOLocalMoveXY(Transform& target, float endX, float endY, float duration,
                                              bool snapping = false, bool orientation = false);
    EXTENSION static Ref<Tween> DOLocalMoveXZ(Transform& target, float endX, float endZ, float duration,
                                              bool snapping = false, bool orientation = false);
    EXTENSION static Ref<Tween> DOLocalMoveYZ(Transform& target, float endY, float endZ, float duration,
                                              bool snapping = false, bool orientation = false);

    // Rotations come for one or two axes and have no form for all three. They take neither
    // `snapping` nor `orientation`, so `duration` is the last argument.
    EXTENSION static Ref<Tween> DORotateX(Transform& target, float endX, float duration);
    EXTENSION static Ref<Tween> DORotateY(Transform& target, float endY, float duration);
    EXTENSION static Ref<Tween> DORotateZ(Transform& target, float endZ, float duration);
    // As with the Euler setters, the axis left out keeps the angle that the transform reports,
    // which may be another form of the angle set before.
    EXTENSION static Ref<Tween> DORotateXY(Transform& target, float endX, float endY, float duration);
    EXTENSION static Ref<Tween> DORotateXZ(Transform& target, float endX, float endZ, float duration);
    EXTENSION static Ref<Tween> DORotateYZ(Transform& target, float endY, float endZ, float duration);

    // The same six forms for the rotation relative to the parent.
    EXTENSION static Ref<Tween> DOLocalRotateX(Transform& target, float endX, float duration);
    EXTENSION static Ref<Tween> DOLocalRotateY(Transform& target, float endY, float duration);
    EXTENSION static Ref<Tween> DOLocalRotateZ(Transform& target, float endZ, float duration);
    EXTENSION static Ref<Tween> DOLocalRotateXY(Transform& target, float endX, float endY, float duration);
    EXTENSION static Ref<Tween> DOLocalRotateXZ(Transform& target, float endX, float endZ, float duration);
    EXTENSION static Ref<Tween> DOLocalRotateYZ(Transform& target, float endY, float endZ, float duration);

    // Of the single axes, only X has a position shake, and there is no Y and Z pair. For those,
    // use `DoShakePositionXYZ` with a strength of 0 on the axes to leave still.
    EXTENSION static Ref<Tween> DoShakePositionX(Transform& transform, float duration, float strength, int vibrato = 10,
                                                 float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // Each named axis has its own strength, and they all stand before `vibrato`. In a call taken
    // over from the X form, a fourth argument of 20 silently becomes `strengthY` instead of the
    // vibrato, since an int converts to float.
    EXTENSION static Ref<Tween> DoShakePositionXY(Transform& transform, float duration, float strengthX,
                                                  float strengthY, int vibrato = 10, float randomness = 90.0f,
                                                  bool snapping = false, bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakePositionXZ(Transform& transform, float duration, float strengthX,
                                                  float strengthZ, int vibrato = 10, float randomness = 90.0f,
                                                  bool snapping = false, bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakePositionXYZ(Transform& transform, float duration, float strengthX,
                                                   float strengthY, float strengthZ, int vibrato = 10,
                                                   float randomness = 90.0f, bool snapping = false,
                                                   bool fadeOut = true);

    // Rotation shakes have no `snapping`, so the sixth argument is `fadeOut`, where
    // `DoShakePositionX` has `snapping`. A false copied from there turns the fade off here.
    EXTENSION static Ref<Tween> DoShakeRotationX(Transform& transform, float duration, float strength, int vibrato = 10,
                                                 float randomness = 90.0f, bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakeRotationY(Transform& transform, float duration, float strength, int vibrato = 10,
                                                 float randomness = 90.0f, bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakeRotationZ(Transform& transform, float duration, float strength, int vibrato = 10,
                                                 float randomness = 90.0f, bool fadeOut = true);
    // With two strengths the later arguments move one place along; with three, as in the XYZ form,
    // two places.
    EXTENSION static Ref<Tween> DoShakeRotationXY(Transform& transform, float duration, float strengthX,
                                                  float strengthY, int vibrato = 10, float randomness = 90.0f,
                                                  bool fadeOut = true);
    // There is no form for Y and Z together here either; the XYZ form with `strengthX` at 0 stands
    // in for it.
    EXTENSION static Ref<Tween> DoShakeRotationXZ(Transform& transform, float duration, float strengthX,
                                                  float strengthZ, int vibrato = 10, float randomness = 90.0f,
                                                  bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakeRotationXYZ(Transform& transform, float duration, float strengthX,
                                                   float strengthY, float strengthZ, int vibrato = 10,
                                                   float randomness = 90.0f, bool fadeOut = true);

    // Scale shakes have the same forms and the same parameter order as the rotation shakes, so the
    // notes on argument positions apply here too.
    EXTENSION static Ref<Tween> DoShakeScaleX(Transform& transform, float duration, float strength, int vibrato = 10,
                                              float randomness = 90.0f, bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakeScaleY(Transform& transform, float duration, float strength, int vibrato = 10,
                                              float randomness = 90.0f, bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakeScaleZ(Transform& transform, float duration, float strength, int vibrato = 10,
                                              float randomness = 90.0f, bool fadeOut = true);
    // The strengths are separate, so equal values have to be passed twice to treat both axes
    // alike.
    EXTENSION static Ref<Tween> DoShakeScaleXY(Transform& transform, float duration, float strengthX, float strengthY,
                                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakeScaleXZ(Transform& transform, float duration, float strengthX, float strengthZ,
                                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    EXTENSION static Ref<Tween> DoShakeScaleXYZ(Transform& transform, float duration, float strengthX, float strengthY,
                                                float strengthZ, int vibrato = 10, float randomness = 90.0f,
                                                bool fadeOut = true);

    /// A path tween without way points: fill its `path` before the tween's first update.
    EXTENSION static Ref<PathTween> DOEmptyPath(Transform& target, float duration, PathType pathType = PathType::Linear,
                                                PathMode pathMode = PathMode::Full3D, int subdivisionsXSegment = 10);
    // The counterpart for way points relative to the parent. It too starts empty and has to be
    // filled before the first update.
    EXTENSION static Ref<PathTween> DOLocalEmptyPath(Transform& target, float duration,
                                                     PathType pathType = PathType::Linear,
                                                     PathMode pathMode = PathMode::Full3D,
                                                     int subdivisionsXSegment = 10);
    // Takes the path itself, not the tween: pass the `path` of a tween made by one of the two
    // calls above. Call it before setting points, so that the path has room for the indexes used.
    EXTENSION static void EnsureWayPointLength(TweenPath& path, int length);
    // Sets one point per call from plain floats, so a script can fill a path without building an
    // array of vectors. Finish all points before the tween's first update.
    EXTENSION static void SetWayPoint(TweenPath& path, int index, float x, float y, float z);
    // Has no `EXTENSION` mark, unlike its neighbours, in keeping with the reason given here. A
    // script that needs a look-at has to get it through native code.
    NO_PATCH("scripts get no binding of it: native code alone sets a path tween's look-at")
    static Ref<PathTween> SetLookAtXYZ(PathTween& tweener, float x, float y, float z, bool stableZRotation = false);

    /// Puts the object on the first point and moves it smoothly through the others; see `CurveTool` for
    /// `shrinkScale`. Throws `ArgumentError` for fewer than two points.
    EXTENSION static Ref<PathTween> DOBezierCurvePath(Transform& target, const Array<Vector3>& originPoints,
                                                      float duration, bool closeCurve = false,
                                                      PathMode pathMode = PathMode::Full3D, float shrinkScale = 0.0f);
    // The curve for points relative to the parent, with the same parameters and defaults. Unlike
    // the empty paths, both curve forms take their points up front and offer no choice of path
    // type or subdivisions.
    EXTENSION static Ref<PathTween> DOLocalBezierCurvePath(Transform& target, const Array<Vector3>& originPoints,
                                                           float duration, bool closeCurve = false,
                                                           PathMode pathMode = PathMode::Full3D,
                                                           float shrinkScale = 0.0f);
};
