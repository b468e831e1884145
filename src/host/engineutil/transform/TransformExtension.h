#pragma once

#include "engine/scene/Transform.h"

/// Methods that scripts call on a transform with plain numbers, so that no vector objects are made. A setter
/// replaces the components that its suffix names and keeps the others as the transform reports them.
class TransformExtension {
public:
    // Components

    EXTENSION static void SetPositionX(Transform& trans, float x);
    EXTENSION static void SetPositionY(Transform& trans, float y);
    EXTENSION static void SetPositionZ(Transform& trans, float z);
    EXTENSION static void SetPositionXY(Transform& trans, float x, float y);
    EXTENSION static void SetPositionXZ(Transform& trans, float x, float z);
    EXTENSION static void SetPositionYZ(Transform& trans, float y, float z);
    EXTENSION static void SetPosition(Transform& trans, float x, float y, float z);

    EXTENSION static void SetLocalPositionX(Transform& trans, float x);
    EXTENSION static void SetLocalPositionY(Transform& trans, float y);
    EXTENSION static void SetLocalPositionZ(Transform& trans, float z);
    EXTENSION static void SetLocalPositionXY(Transform& trans, float x, float y);
    EXTENSION static void SetLocalPositionXZ(Transform& trans, float x, float z);
    EXTENSION static void SetLocalPositionYZ(Transform& trans, float y, float z);
    EXTENSION static void SetLocalPosition(Transform& trans, float x, float y, float z);

    EXTENSION static void SetLocalScaleX(Transform& trans, float x);
    EXTENSION static void SetLocalScaleY(Transform& trans, float y);
    EXTENSION static void SetLocalScaleZ(Transform& trans, float z);
    EXTENSION static void SetLocalScaleXY(Transform& trans, float x, float y);
    EXTENSION static void SetLocalScaleXZ(Transform& trans, float x, float z);
    EXTENSION static void SetLocalScaleYZ(Transform& trans, float y, float z);
    EXTENSION static void SetLocalScale(Transform& trans, float x, float y, float z);

    EXTENSION static void SetEulerX(Transform& trans, float x);
    EXTENSION static void SetEulerY(Transform& trans, float y);
    EXTENSION static void SetEulerZ(Transform& trans, float z);
    EXTENSION static void SetEulerXY(Transform& trans, float x, float y);
    EXTENSION static void SetEulerXZ(Transform& trans, float x, float z);
    EXTENSION static void SetEulerYZ(Transform& trans, float y, float z);
    EXTENSION static void SetEuler(Transform& trans, float x, float y, float z);

    EXTENSION static void SetLocalEulerX(Transform& trans, float x);
    EXTENSION static void SetLocalEulerY(Transform& trans, float y);
    EXTENSION static void SetLocalEulerZ(Transform& trans, float z);
    EXTENSION static void SetLocalEulerXY(Transform& trans, float x, float y);
    EXTENSION static void SetLocalEulerXZ(Transform& trans, float x, float z);
    EXTENSION static void SetLocalEulerYZ(Transform& trans, float y, float z);
    EXTENSION static void SetLocalEuler(Transform& trans, float x, float y, float z);

    EXTENSION static void GetPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetLocalPosition(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetLocalScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetLocalEuler(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetLossyScale(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetForward(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetRight(Transform& trans, Out<float> x, Out<float> y, Out<float> z);
    EXTENSION static void GetUp(Transform& trans, Out<float> x, Out<float> y, Out<float> z);

    // Rotation and conversions

    EXTENSION static void SetRotation(Transform& trans, float x, float y, float z, float w);
    EXTENSION static void SetForward(Transform& trans, float x, float y, float z);
    EXTENSION static void LookAtXYZ(Transform& trans, float x, float y, float z, float upX = 0.0f, float upY = 1.0f,
                                    float upZ = 0.0f);
    EXTENSION static void SetLocalIdentity(Transform& trans);

    EXTENSION static void TransformPointXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
    EXTENSION static void TransformDirectionXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
    EXTENSION static void TransformVectorXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
    EXTENSION static void InverseTransformPointXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
    EXTENSION static void InverseTransformDirectionXYZ(Transform& trans, InOut<float> x, InOut<float> y,
                                                       InOut<float> z);
    EXTENSION static void InverseTransformVectorXYZ(Transform& trans, InOut<float> x, InOut<float> y, InOut<float> z);
};
