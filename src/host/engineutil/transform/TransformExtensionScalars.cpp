#include "host/engineutil/transform/TransformExtension.h"

#include "host/engineutil/axes/Axes.h"

void TransformExtension::SetPositionX(Transform& trans, float x) {
    axes::Set(trans, axes::kPosition, {.x = x});
}

void TransformExtension::SetPositionY(Transform& trans, float y) {
    axes::Set(trans, axes::kPosition, {.y = y});
}

void TransformExtension::SetPositionZ(Transform& trans, float z) {
    axes::Set(trans, axes::kPosition, {.z = z});
}

void TransformExtension::SetPositionXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kPosition, {.x = x, .y = y});
}

void TransformExtension::SetPositionXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kPosition, {.x = x, .z = z});
}

void TransformExtension::SetPositionYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kPosition, {.y = y, .z = z});
}

void TransformExtension::SetPosition(Transform& trans, float x, float y, float z) {
    trans.set_position({x, y, z});
}

void TransformExtension::SetLocalPositionX(Transform& trans, float x) {
    axes::Set(trans, axes::kLocalPosition, {.x = x});
}

void TransformExtension::SetLocalPositionY(Transform& trans, float y) {
    axes::Set(trans, axes::kLocalPosition, {.y = y});
}

void TransformExtension::SetLocalPositionZ(Transform& trans, float z) {
    axes::Set(trans, axes::kLocalPosition, {.z = z});
}

void TransformExtension::SetLocalPositionXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kLocalPosition, {.x = x, .y = y});
}

void TransformExtension::SetLocalPositionXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kLocalPosition, {.x = x, .z = z});
}

void TransformExtension::SetLocalPositionYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kLocalPosition, {.y = y, .z = z});
}

void TransformExtension::SetLocalPosition(Transform& trans, float x, float y, float z) {
    trans.set_localPosition({x, y, z});
}

void TransformExtension::SetLocalScaleX(Transform& trans, float x) {
    axes::Set(trans, axes::kLocalScale, {.x = x});
}

void TransformExtension::SetLocalScaleY(Transform& trans, float y) {
    axes::Set(trans, axes::kLocalScale, {.y = y});
}

void TransformExtension::SetLocalScaleZ(Transform& trans, float z) {
    axes::Set(trans, axes::kLocalScale, {.z = z});
}

void TransformExtension::SetLocalScaleXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kLocalScale, {.x = x, .y = y});
}

void TransformExtension::SetLocalScaleXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kLocalScale, {.x = x, .z = z});
}

void TransformExtension::SetLocalScaleYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kLocalScale, {.y = y, .z = z});
}

void TransformExtension::SetLocalScale(Transform& trans, float x, float y, float z) {
    trans.set_localScale({x, y, z});
}

void TransformExtension::SetEulerX(Transform& trans, float x) {
    axes::Set(trans, axes::kEuler, {.x = x});
}

void TransformExtension::SetEulerY(Transform& trans, float y) {
    axes::Set(trans, axes::kEuler, {.y = y});
}

void TransformExtension::SetEulerZ(Transform& trans, float z) {
    axes::Set(trans, axes::kEuler, {.z = z});
}

void TransformExtension::SetEulerXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kEuler, {.x = x, .y = y});
}

void TransformExtension::SetEulerXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kEuler, {.x = x, .z = z});
}

void TransformExtension::SetEulerYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kEuler, {.y = y, .z = z});
}

void TransformExtension::SetEuler(Transform& trans, float x, float y, float z) {
    trans.set_eulerAngles({x, y, z});
}

void TransformExtension::SetLocalEulerX(Transform& trans, float x) {
    axes::Set(trans, axes::kLocalEuler, {.x = x});
}

void TransformExtension::SetLocalEulerY(Transform& trans, float y) {
    axes::Set(trans, axes::kLocalEuler, {.y = y});
}

void TransformExtension::SetLocalEulerZ(Transform& trans, float z) {
    axes::Set(trans, axes::kLocalEuler, {.z = z});
}

void TransformExtension::SetLocalEulerXY(Transform& trans, float x, float y) {
    axes::Set(trans, axes::kLocalEuler, {.x = x, .y = y});
}

void TransformExtension::SetLocalEulerXZ(Transform& trans, float x, float z) {
    axes::Set(trans, axes::kLocalEuler, {.x = x, .z = z});
}

void TransformExtension::SetLocalEulerYZ(Transform& trans, float y, float z) {
    axes::Set(trans, axes::kLocalEuler, {.y = y, .z = z});
}

void TransformExtension::SetLocalEuler(Transform& trans, float x, float y, float z) {
    trans.set_localEulerAngles({x, y, z});
}

void TransformExtension::GetPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.position(), x, y, z);
}

void TransformExtension::GetLocalPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.localPosition(), x, y, z);
}

void TransformExtension::GetLocalScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.localScale(), x, y, z);
}

void TransformExtension::GetEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.eulerAngles(), x, y, z);
}

void TransformExtension::GetLocalEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.localEulerAngles(), x, y, z);
}

void TransformExtension::GetLossyScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.lossyScale(), x, y, z);
}

void TransformExtension::GetForward(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.forward(), x, y, z);
}

void TransformExtension::GetRight(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.right(), x, y, z);
}

void TransformExtension::GetUp(Transform& trans, Out<float> x, Out<float> y, Out<float> z) {
    axes::Split(trans.up(), x, y, z);
}

void TransformExtension::TransformPointXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(trans.TransformPoint({x, y, z}), x, y, z);
}

void TransformExtension::TransformDirectionXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(trans.TransformDirection({x, y, z}), x, y, z);
}

void TransformExtension::TransformVectorXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(trans.TransformVector({x, y, z}), x, y, z);
}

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

void TransformExtension::SetRotation(Transform& trans, float x, float y, float z, float w) {
    trans.set_rotation({x, y, z, w});
}

void TransformExtension::SetForward(Transform& trans, float x, float y, float z) {
    trans.set_forward({x, y, z});
}

void TransformExtension::LookAtXYZ(Transform& trans, float x, float y, float z, float upX, float upY, float upZ) {
    trans.LookAt(Vector3(x, y, z), {upX, upY, upZ});
}

void TransformExtension::SetLocalIdentity(Transform& trans) {
    trans.set_localPosition(Vector3::zero);
    trans.set_localRotation(Quaternion::identity);
    trans.set_localScale(Vector3::one);
}
