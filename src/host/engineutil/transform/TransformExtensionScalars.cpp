/*
 * Lets callers read and write a `Transform` through separate floats instead of vector and
 * quaternion values. Most component setters and getters pass straight through to the
 * `TransformUtil` method of the same name, which does the work. The axis getters and the space
 * conversions call the `Transform` itself, and `axes::Split` spreads the resulting vector over the
 * three references. The setters near the end build the vector or quaternion in place. Nothing is
 * stored between calls, so every result depends on the transform as it stands at that moment.
 */
#include "host/engineutil/transform/TransformExtension.h"

#include "host/engineutil/axes/Axes.h"
#include "host/engineutil/transform/TransformUtil.h"

// The arguments follow the order of the letters in the suffix here and in the setters below, so in
// the XZ forms the second float is z, not y.
void TransformExtension::SetPositionX(Transform& trans, float x) {
    TransformUtil::SetPositionX(trans, x);
}

void TransformExtension::SetPositionY(Transform& trans, float y) {
    TransformUtil::SetPositionY(trans, y);
}

void TransformExtension::SetPositionZ(Transform& trans, float z) {
    TransformUtil::SetPositionZ(trans, z);
}

void TransformExtension::SetPositionXY(Transform& trans, float x, float y) {
    TransformUtil::SetPositionXY(trans, x, y);
}

void TransformExtension::SetPositionXZ(Transform& trans, float x, float z) {
    TransformUtil::SetPositionXZ(trans, x, z);
}

void TransformExtension::SetPositionYZ(Transform& trans, float y, float z) {
    TransformUtil::SetPositionYZ(trans, y, z);
}

void TransformExtension::SetPosition(Transform& trans, float x, float y, float z) {
    TransformUtil::SetPosition(trans, x, y, z);
}

// Local values are relative to the parent. With a parent at (5, 0, 0) that is neither turned nor
// scaled, a local x of 2 is a world x of 7.
void TransformExtension::SetLocalPositionX(Transform& trans, float x) {
    TransformUtil::SetLocalPositionX(trans, x);
}

void TransformExtension::SetLocalPositionY(Transform& trans, float y) {
    TransformUtil::SetLocalPositionY(trans, y);
}

void TransformExtension::SetLocalPositionZ(Transform& trans, float z) {
    TransformUtil::SetLocalPositionZ(trans, z);
}

void TransformExtension::SetLocalPositionXY(Transform& trans, float x, float y) {
    TransformUtil::SetLocalPositionXY(trans, x, y);
}

void TransformExtension::SetLocalPositionXZ(Transform& trans, float x, float z) {
    TransformUtil::SetLocalPositionXZ(trans, x, z);
}

void TransformExtension::SetLocalPositionYZ(Transform& trans, float y, float z) {
    TransformUtil::SetLocalPositionYZ(trans, y, z);
}

void TransformExtension::SetLocalPosition(Transform& trans, float x, float y, float z) {
    TransformUtil::SetLocalPosition(trans, x, y, z);
}

// Scale can only be written relative to the parent. The world scale has a getter, `GetLossyScale`,
// but no setter here.
void TransformExtension::SetLocalScaleX(Transform& trans, float x) {
    TransformUtil::SetLocalScaleX(trans, x);
}

void TransformExtension::SetLocalScaleY(Transform& trans, float y) {
    TransformUtil::SetLocalScaleY(trans, y);
}

void TransformExtension::SetLocalScaleZ(Transform& trans, float z) {
    TransformUtil::SetLocalScaleZ(trans, z);
}

void TransformExtension::SetLocalScaleXY(Transform& trans, float x, float y) {
    TransformUtil::SetLocalScaleXY(trans, x, y);
}

void TransformExtension::SetLocalScaleXZ(Transform& trans, float x, float z) {
    TransformUtil::SetLocalScaleXZ(trans, x, z);
}

void TransformExtension::SetLocalScaleYZ(Transform& trans, float y, float z) {
    TransformUtil::SetLocalScaleYZ(trans, y, z);
}

void TransformExtension::SetLocalScale(Transform& trans, float x, float y, float z) {
    TransformUtil::SetLocalScale(trans, x, y, z);
}

// Takes degrees, unlike `SetRotation`, which takes the four raw components of a quaternion.
void TransformExtension::SetEulerX(Transform& trans, float x) {
    TransformUtil::SetEulerX(trans, x);
}

void TransformExtension::SetEulerY(Transform& trans, float y) {
    TransformUtil::SetEulerY(trans, y);
}

void TransformExtension::SetEulerZ(Transform& trans, float z) {
    TransformUtil::SetEulerZ(trans, z);
}

void TransformExtension::SetEulerXY(Transform& trans, float x, float y) {
    TransformUtil::SetEulerXY(trans, x, y);
}

void TransformExtension::SetEulerXZ(Transform& trans, float x, float z) {
    TransformUtil::SetEulerXZ(trans, x, z);
}

void TransformExtension::SetEulerYZ(Transform& trans, float y, float z) {
    TransformUtil::SetEulerYZ(trans, y, z);
}

void TransformExtension::SetEuler(Transform& trans, float x, float y, float z) {
    TransformUtil::SetEuler(trans, x, y, z);
}

void TransformExtension::SetLocalEulerX(Transform& trans, float x) {
    TransformUtil::SetLocalEulerX(trans, x);
}

void TransformExtension::SetLocalEulerY(Transform& trans, float y) {
    TransformUtil::SetLocalEulerY(trans, y);
}

void TransformExtension::SetLocalEulerZ(Transform& trans, float z) {
    TransformUtil::SetLocalEulerZ(trans, z);
}

void TransformExtension::SetLocalEulerXY(Transform& trans, float x, float y) {
    TransformUtil::SetLocalEulerXY(trans, x, y);
}

void TransformExtension::SetLocalEulerXZ(Transform& trans, float x, float z) {
    TransformUtil::SetLocalEulerXZ(trans, x, z);
}

void TransformExtension::SetLocalEulerYZ(Transform& trans, float y, float z) {
    TransformUtil::SetLocalEulerYZ(trans, y, z);
}

void TransformExtension::SetLocalEuler(Transform& trans, float x, float y, float z) {
    TransformUtil::SetLocalEuler(trans, x, y, z);
}

// The `Out` references are handed on as they are, so `TransformUtil` writes directly into the
// caller's variables.
void TransformExtension::GetPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    TransformUtil::GetPosition(trans, x, y, z);
}

void TransformExtension::GetLocalPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    TransformUtil::GetLocalPosition(trans, x, y, z);
}

void TransformExtension::GetLocalScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    TransformUtil::GetLocalScale(trans, x, y, z);
}

void TransformExtension::GetEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    TransformUtil::GetEuler(trans, x, y, z);
}

void TransformExtension::GetLocalEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    TransformUtil::GetLocalEuler(trans, x, y, z);
}

void TransformExtension::GetLossyScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    TransformUtil::GetLossyScale(trans, x, y, z);
}

// The direction comes from the transform's current rotation, in world space, and has unit length.
// It is a snapshot that does not follow later turns.
void TransformExtension::GetForward(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.forward(), x, y, z);
}

void TransformExtension::GetRight(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.right(), x, y, z);
}

void TransformExtension::GetUp(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.up(), x, y, z);
}

// The three references carry the local point in and the world point out. The braces copy all three
// inputs into a vector and the conversion finishes before `Split` writes anything, so overwriting
// x cannot disturb y or z. Position, rotation and scale all count: for an unturned root object at
// (10, 0, 0) with scale 2, (1, 0, 0) becomes (12, 0, 0).
void TransformExtension::TransformPointXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(trans.TransformPoint({x, y, z}), x, y, z);
}

// Only rotation counts, so the length is kept. The object in the example above leaves (1, 0, 0) as
// it is.
void TransformExtension::TransformDirectionXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(trans.TransformDirection({x, y, z}), x, y, z);
}

// Rotation and scale count but position does not, so the same object turns (1, 0, 0) into (2, 0,
// 0).
void TransformExtension::TransformVectorXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(trans.TransformVector({x, y, z}), x, y, z);
}

// Goes from world to local space and undoes `TransformPointXYZ`: (12, 0, 0) comes back as (1, 0,
// 0) for that object. The inverse must match the forward method, because the three kinds treat
// position and scale differently.
void TransformExtension::InverseTransformPointXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(trans.InverseTransformPoint({x, y, z}), x, y, z);
}

void TransformExtension::InverseTransformDirectionXYZ(Transform& trans, InOut<float> x, InOut<float> y,
                                                      InOut<float> z) {
    axes::Split(trans.InverseTransformDirection({x, y, z}), x, y, z);
}

void TransformExtension::InverseTransformVectorXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(trans.InverseTransformVector({x, y, z}), x, y, z);
}

// The real part w comes last, so no rotation is (0, 0, 0, 1). The components are passed on without
// being normalised here.
void TransformExtension::SetRotation(Transform& trans, float x, float y, float z, float w) {
    trans.set_rotation({x, y, z, w});
}

// Takes a direction, not a point to look at; `LookAtXYZ` is the one that takes a point.
void TransformExtension::SetForward(Transform& trans, float x, float y, float z) {
    trans.set_forward({x, y, z});
}

// The first three floats are a world point and the last three an up direction. An object at (1, 0,
// 0) told to look at (1, 0, 5) faces (0, 0, 1).
void TransformExtension::LookAtXYZ(Transform& trans, float x, float y, float z, float upX, float upY, float upZ) {
    trans.LookAt(Vector3(x, y, z), {upX, upY, upZ});
}

// Makes the object coincide with its parent: under a parent at (5, 0, 0) it ends at world (5, 0,
// 0), with the parent's rotation and scale. The parent link itself is not touched.
void TransformExtension::SetLocalIdentity(Transform& trans) {
    trans.set_localPosition(Vector3::zero);
    trans.set_localRotation(Quaternion::identity);
    trans.set_localScale(Vector3::one);
}
