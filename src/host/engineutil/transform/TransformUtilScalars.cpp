/*
 * Reads and writes a transform's position, angles and scale as separate floats. Setters for one or
 * two axes go through axes::Set, with a selector constant naming the property to change, while
 * setters for all three axes assign the whole vector directly. Getters work the other way, reading
 * a vector once and splitting it into the output floats. World and local variants differ only in
 * the selector or the accessor used, so a mix-up between them compiles without complaint.
 */
#include "host/engineutil/transform/TransformUtil.h"

#include "host/engineutil/axes/Axes.h"

// Only x is named in the initializer; y and z keep the defaults of the argument type, which marks
// them as not supplied. The other partial setters rely on the same form.
void TransformUtil::SetPositionX(Transform& trans, float x) {
    axes::Set(trans, axes::kPosition, {.x = x});
}

void TransformUtil::SetPositionY(Transform& trans, float y) {
    axes::Set(trans, axes::kPosition, {.y = y});
}

void TransformUtil::SetPositionZ(Transform& trans, float z) {
    axes::Set(trans, axes::kPosition, {.z = z});
}

// Designated initializers must follow the declaration order of the members, so a new combination
// has to list x before y before z.
void TransformUtil::SetPositionXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kPosition, {.x = x, .y = y});
}

void TransformUtil::SetPositionXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kPosition, {.x = x, .z = z});
}

void TransformUtil::SetPositionYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kPosition, {.y = y, .z = z});
}

// With all three axes given, the old value is not needed and the vector is assigned straight away.
void TransformUtil::SetPosition(Transform& trans, float x, float y, float z) {
    trans.set_position({x, y, z});
}

// The local position is relative to the parent, so the same number gives a different place than
// SetPositionX when the parent is moved, turned or scaled.
void TransformUtil::SetLocalPositionX(Transform& trans, float x) {
    axes::Set(trans, axes::kLocalPosition, {.x = x});
}

void TransformUtil::SetLocalPositionY(Transform& trans, float y) {
    axes::Set(trans, axes::kLocalPosition, {.y = y});
}

void TransformUtil::SetLocalPositionZ(Transform& trans, float z) {
    axes::Set(trans, axes::kLocalPosition, {.z = z});
}

void TransformUtil::SetLocalPositionXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kLocalPosition, {.x = x, .y = y});
}

void TransformUtil::SetLocalPositionXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kLocalPosition, {.x = x, .z = z});
}

void TransformUtil::SetLocalPositionYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kLocalPosition, {.y = y, .z = z});
}

void TransformUtil::SetLocalPosition(Transform& trans, float x, float y, float z) {
    trans.set_localPosition({x, y, z});
}

// Scale is written only in local form here; the combined scale can be read through GetLossyScale.
void TransformUtil::SetLocalScaleX(Transform& trans, float x) {
    axes::Set(trans, axes::kLocalScale, {.x = x});
}

void TransformUtil::SetLocalScaleY(Transform& trans, float y) {
    axes::Set(trans, axes::kLocalScale, {.y = y});
}

void TransformUtil::SetLocalScaleZ(Transform& trans, float z) {
    axes::Set(trans, axes::kLocalScale, {.z = z});
}

void TransformUtil::SetLocalScaleXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kLocalScale, {.x = x, .y = y});
}

void TransformUtil::SetLocalScaleXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kLocalScale, {.x = x, .z = z});
}

void TransformUtil::SetLocalScaleYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kLocalScale, {.y = y, .z = z});
}

void TransformUtil::SetLocalScale(Transform& trans, float x, float y, float z) {
    trans.set_localScale({x, y, z});
}

// These are world angles. Changing one axis still sets a complete rotation, because the three
// angles together describe a single orientation.
void TransformUtil::SetEulerX(Transform& trans, float x) {
    axes::Set(trans, axes::kEuler, {.x = x});
}

void TransformUtil::SetEulerY(Transform& trans, float y) {
    axes::Set(trans, axes::kEuler, {.y = y});
}

void TransformUtil::SetEulerZ(Transform& trans, float z) {
    axes::Set(trans, axes::kEuler, {.z = z});
}

void TransformUtil::SetEulerXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kEuler, {.x = x, .y = y});
}

void TransformUtil::SetEulerXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kEuler, {.x = x, .z = z});
}

void TransformUtil::SetEulerYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kEuler, {.y = y, .z = z});
}

// Sets the three angles in one assignment, which avoids passing through the in-between
// orientations that three single-axis calls would produce.
void TransformUtil::SetEuler(Transform& trans, float x, float y, float z) {
    trans.set_eulerAngles({x, y, z});
}

// Local angles are measured against the parent's rotation, so the object's world orientation also
// depends on the parent.
void TransformUtil::SetLocalEulerX(Transform& trans, float x) {
    axes::Set(trans, axes::kLocalEuler, {.x = x});
}

void TransformUtil::SetLocalEulerY(Transform& trans, float y) {
    axes::Set(trans, axes::kLocalEuler, {.y = y});
}

void TransformUtil::SetLocalEulerZ(Transform& trans, float z) {
    axes::Set(trans, axes::kLocalEuler, {.z = z});
}

void TransformUtil::SetLocalEulerXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kLocalEuler, {.x = x, .y = y});
}

void TransformUtil::SetLocalEulerXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kLocalEuler, {.x = x, .z = z});
}

void TransformUtil::SetLocalEulerYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kLocalEuler, {.y = y, .z = z});
}

void TransformUtil::SetLocalEuler(Transform& trans, float x, float y, float z) {
    trans.set_localEulerAngles({x, y, z});
}

// The position is fetched once, so the three outputs belong to the same reading.
void TransformUtil::GetPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.position(), x, y, z);
}

void TransformUtil::GetLocalPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.localPosition(), x, y, z);
}

void TransformUtil::GetLocalScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.localScale(), x, y, z);
}

// Returns the angles as the transform reports them, without wrapping; ClampAngle brings a value
// such as 350 to -10 where a signed angle is needed.
void TransformUtil::GetEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.eulerAngles(), x, y, z);
}

void TransformUtil::GetLocalEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.localEulerAngles(), x, y, z);
}

// The lossy scale includes the parents' scales, so writing it back through SetLocalScale would
// apply those a second time under a scaled parent.
void TransformUtil::GetLossyScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.lossyScale(), x, y, z);
}
