#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "host/cameras/CameraConfigData.h"

class Camera;

/// Shows a camera preset on the camera of its object: eased along `moveCurve`, restarting each second of
/// `distanceDamp`, or at once.
class EdCameraView : public Behaviour {
public:
    Ref<CameraConfigData> cameraConfigData;
    float nowDistance = 0.0f;
    float distanceDamp = 0.5f;
    /// No effect.
    bool IsDebug = false;
    bool DoLerp = true;
    Ref<AnimationCurve> moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float tickTimer = 0.0f;

    /// Shows the preset, easing from the start.
    void BindData(const Ref<CameraConfigData>& configData);
    /// Degrees added to the preset's field of view.
    void SetFieldOfViewDelta(float fovDelta);

protected:
    void Awake() override;
    void Update() override;

private:
    Vector3 _cameraWantPostion;
    Quaternion _cameraTargetRotation;
    Ref<Camera> _camera;
    float _fovDelta = 0.0f;
};
