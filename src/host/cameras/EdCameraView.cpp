/*
 * Turns the bound preset into a wanted pose and field of view each frame, then either shows them
 * directly or moves a stored focus, rotation and distance toward them. Rebinding resets only the
 * timer, so a new move starts from the view on screen.
 */
#include "host/cameras/EdCameraView.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Time.h"

void EdCameraView::BindData(const Ref<CameraConfigData>& configData) {
    cameraConfigData = configData;
    tickTimer = 0.0f;
}

void EdCameraView::SetFieldOfViewDelta(float fovDelta) {
    _fovDelta = fovDelta;
}

void EdCameraView::Awake() {
    _camera = GetComponent<Camera>();
}

void EdCameraView::Update() {
    if (!cameraConfigData)
        return;
    const CameraConfigData& preset = *cameraConfigData;
    const Quaternion rotation = Quaternion::Euler(preset.elurx, preset.elury, preset.elurz);
    // The sideways offset follows the object's rotation as the previous update left it, since the
    // new one is written further down.
    const Vector3 focus = preset.mechaPostion + transform().right() * preset.offsetx + Vector3::up * preset.offsety;
    const float wantedFov = _fovDelta + preset.fovValue;
    if (!DoLerp) {
        // The eased state is kept current here too, so switching `DoLerp` on later starts from
        // this view.
        nowDistance = preset.maxDistance;
        _cameraTargetRotation = rotation;
        _cameraWantPostion = focus;
        if (_camera)
            _camera->fieldOfView = wantedFov;
        transform().set_position(focus + rotation * Vector3::back * preset.maxDistance);
        transform().set_rotation(rotation);
        return;
    }
    // At a `distanceDamp` of 0.5 the timer takes two seconds to pass 1.
    float t = tickTimer + Time::deltaTime() * distanceDamp;
    if (t > 1.0f)
        t = 0.0f;
    tickTimer = t;
    const float ease = moveCurve ? moveCurve->Evaluate(t) : t;
    nowDistance = Mathf::Lerp(nowDistance, preset.maxDistance, ease);
    _cameraTargetRotation = Quaternion::Slerp(_cameraTargetRotation, rotation, ease);
    _cameraWantPostion = Vector3::Lerp(_cameraWantPostion, focus, ease);
    transform().set_position(_cameraWantPostion + _cameraTargetRotation * Vector3::back * nowDistance);
    transform().set_rotation(_cameraTargetRotation);
    if (_camera)
        _camera->fieldOfView = Mathf::Lerp(_camera->fieldOfView, wantedFov, ease);
}
