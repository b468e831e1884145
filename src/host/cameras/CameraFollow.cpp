/*
 * Keeps the view as wanted values (pitch, yaw, focus offsets and a target distance) and moves the
 * camera toward them once a frame. BindTarget, RecoverCamera and RefreshConfigData load those
 * values from presets, and the look and zoom calls change them between frames. Update then follows
 * the scene's curves, searches for a clear yaw when asked, eases distance, rotation and focus, and
 * writes the camera's transform last. Without a target it does nothing. The obstacle search and
 * CheckCameraForward share one hit buffer.
 */
#include "host/cameras/CameraFollow.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Time.h"
#include "host/cameras/internal/ObstacleRay.h"

using cameras::Behind;
using cameras::Remainder;

namespace {

constexpr int kYawSteps = 12;
constexpr float kYawStep = 30.0f;

/// An absent or empty curve gives 0.
float At(const Ref<AnimationCurve>& curve, float x) {
    return curve ? curve->Evaluate(x) : 0.0f;
}

} // namespace

void CameraFollow::Awake() {
    followCamera = GetComponent<Camera>();
}

void CameraFollow::Start() {
    _raycastLayer = 0;
    for (const std::string& name : _raycastLayerName) {
        // An unknown name, -1, gives the last bit.
        const int layer = (LayerMask::NameToLayer(name) % 32 + 32) % 32;
        // Each name adds one bit to the mask, so layer 3 adds 8. The shift is done unsigned
        // because layer 31 reaches the sign bit of an int.
        _raycastLayer |= static_cast<int>(1u << layer);
    }
}

// The buffer starts out null and RecoverCamera can run without BindTarget, so it is made on first
// use.
const Array<RaycastHit>& CameraFollow::Hits() {
    if (!_rayCastHits)
        _rayCastHits = Physics::CreateHitBuffer(5);
    return _rayCastHits;
}

// The sideways axis comes from the caller: BindTarget passes the target's right, as the camera is
// not placed yet, and the others pass the camera's own.
Vector3 CameraFollow::FocusOf(Vector3 right) const {
    return target->position() + right * target_offsetx + target->up() * target_offsety;
}

float CameraFollow::ClampPitch(float pitch) const {
    return Mathf::Clamp(pitch, xLimitMinMax.x, xLimitMinMax.y);
}

// Without an asset the former ranges stay. Presets 0 and 2 have to run from near to far, since
// Clamp takes them as its lower and upper bounds.
void CameraFollow::RebuildZoomRanges() {
    if (!_moveConfigData)
        return;
    const List<Ref<CameraConfigData>>& resting = _moveConfigData->stacticData;
    const List<Ref<CameraConfigData>>& moving = _moveConfigData->moveingDatas;
    if (resting.Count() < 3 || moving.Count() < 3)
        throw ArgumentError("a follow camera's asset needs three resting and three moving presets");
    staticDistanceMinMax = {resting[0]->maxDistance, resting[2]->maxDistance};
    movingDistanceMinMax = {moving[0]->maxDistance, moving[2]->maxDistance};
}

void CameraFollow::BindTarget(Transform& target, const Ref<MoveConfigData>& moveConfig, float posDamp, float rotDamp) {
    if (!moveConfig)
        throw ArgumentError("CameraFollow.BindTarget needs a preset asset");
    // Read before any member changes, so a default index outside the list throws with the former
    // binding intact.
    const Ref<CameraConfigData> preset = moveConfig->GetStaicDefault();
    this->target = &target;
    _moveConfigData = moveConfig;
    sceneType = static_cast<int>(SceneType::Resting);
    maxDistance = preset->maxDistance;
    minDistance = preset->minDistance;
    target_offsetx = preset->offsetx;
    target_offsety = preset->offsety;
    lookEuler = {preset->elurx, preset->elury};
    rotationDamping = rotDamp;
    positonDamping = posDamp;
    xLimitMinMax = {-2.0f, 40.0f};
    targetDistance = distance = maxDistance;
    const Vector3 focus = FocusOf(target.right());
    transform().set_position(Behind(focus, Quaternion::Euler(lookEuler.x, lookEuler.y, 0.0f), distance));
    transform().LookAt(focus);
    _rayCastHits = Physics::CreateHitBuffer(5);
    RebuildZoomRanges();
}

// The asset may be absent, unlike the preset: the zoom ranges then stay as they were and Update
// runs without curves.
void CameraFollow::RecoverCamera(const Ref<MoveConfigData>& moveConfig, const Ref<CameraConfigData>& cameraConfigData,
                                 Transform& target, const std::string& targetModelId, int scenceType, bool doLerp,
                                 bool cameraCheck) {
    if (!cameraConfigData)
        throw ArgumentError("CameraFollow.RecoverCamera needs a preset");
    const CameraConfigData& preset = *cameraConfigData;
    _moveConfigData = moveConfig;
    sceneType = scenceType;
    this->target = &target;
    this->targetModelId = targetModelId;
    isDebug = false;
    isCameraCheck = cameraCheck;
    xLimitMinMax = preset.xLimtMinMax;
    const bool known =
        scenceType >= static_cast<int>(SceneType::Resting) && scenceType <= static_cast<int>(SceneType::Watch);
    // A scene type outside 1 to 3 keeps the earlier target distance and minimum.
    if (known) {
        targetDistance = preset.maxDistance;
        minDistance = preset.minDistance;
    }
    // Watching makes maxDistance and distance equal to the target distance, so Update has no zoom
    // left to ease. Moving keeps the current yaw. Resting with doLerp sets no offsets or angles
    // here; Update brings the offsets, field of view and pitch along the curves.
    if (scenceType == static_cast<int>(SceneType::Watch)) {
        maxDistance = distance = preset.maxDistance;
        target_offsetx = preset.offsetx;
        target_offsety = preset.offsety;
        lookEuler = {ClampPitch(preset.elurx), preset.elury};
        if (followCamera)
            followCamera->fieldOfView = preset.fovValue;
    } else if (scenceType == static_cast<int>(SceneType::Moving)) {
        target_offsetx = preset.offsetx;
        target_offsety = preset.offsety;
        lookEuler.x = ClampPitch(preset.elurx);
    } else if (scenceType == static_cast<int>(SceneType::Resting) && !doLerp) {
        maxDistance = preset.maxDistance;
        target_offsetx = preset.offsetx;
        target_offsety = preset.offsety;
        lookEuler = {ClampPitch(preset.elurx), preset.elury};
    }

    Quaternion rotation = Quaternion::Euler(lookEuler.x, lookEuler.y, 0.0f);
    if (cameraCheck) {
        // Tries the present yaw first, then 30, 60 and so on up to 330 degrees further, and takes
        // the first result above minDistance; one exactly at the minimum is refused. Each try
        // rewrites the rotation, so the yaw is advanced by the same offset to match it.
        for (int step = 0; step < kYawSteps; ++step) {
            const float offset = kYawStep * static_cast<float>(step);
            const float found = CheckCameraReycast(lookEuler.y + offset, maxDistance, false, rotation);
            if (found > minDistance) {
                distance = found;
                lookEuler.y += offset;
                break;
            }
        }
    }

    if (!doLerp) {
        // The eased rotation and focus are set along with the transform; otherwise the next Update
        // would swing in from the old view.
        _targetRotation = rotation;
        transform().set_rotation(rotation);
        if (followCamera)
            followCamera->fieldOfView = preset.fovValue;
        // The rotation must already be set, because the focus is offset along the camera's right.
        // The position must be set before TurnModel, which reads it.
        playerTarget = _targetPosition = FocusOf(transform().right());
        transform().set_position(Behind(playerTarget, rotation, distance));
        if (scenceType == static_cast<int>(SceneType::Resting) || scenceType == static_cast<int>(SceneType::Moving))
            TurnModel(1.0f);
    }
    RebuildZoomRanges();
}

void CameraFollow::RefreshConfigData(const Ref<MoveConfigData>& moveConfig, bool staticdata) {
    if (!moveConfig)
        throw ArgumentError("CameraFollow.RefreshConfigData needs a preset asset");
    _moveConfigData = moveConfig;
    const Ref<CameraConfigData> preset = staticdata ? moveConfig->GetStaicDefault() : moveConfig->GetMovingDefault();
    // maxDistance is left alone, so Update zooms to the new preset instead of jumping. The pitch
    // is held to the limits in force, not to the preset's own.
    targetDistance = preset->maxDistance;
    minDistance = preset->minDistance;
    target_offsetx = preset->offsetx;
    target_offsety = preset->offsety;
    lookEuler.x = ClampPitch(preset->elurx);
    RebuildZoomRanges();
}

void CameraFollow::RefreshCameraLook(Vector2 delta) {
    // The limit applies to the length of the whole step: with a rotationDamping of 5, a delta of
    // (6, 8) has length 10 and becomes (3, 4), which is 3 degrees of yaw and 4 of pitch.
    const Vector2 step = Vector2::ClampMagnitude(delta, rotationDamping);
    lookEuler.x = ClampPitch(Remainder(lookEuler.x + step.y, 360.0f));
    lookEuler.y = Remainder(lookEuler.y + step.x, 360.0f);
}

void CameraFollow::UpdateDistanceDelta(float delta, float dspeed) {
    deltaSpeed = dspeed;
    const Vector2 range =
        sceneType == static_cast<int>(SceneType::Resting) ? staticDistanceMinMax : movingDistanceMinMax;
    // With a range of 3 to 8 and a target of 7, a delta of 2 gives 8. The zoom itself happens in
    // Update, at the speed stored above.
    targetDistance = Mathf::Clamp(targetDistance + delta, range.x, range.y);
}

void CameraFollow::SetupLookDownView() {
    lookEuler.x = xLimitMinMax.y;
    targetDistance =
        sceneType == static_cast<int>(SceneType::Resting) ? staticDistanceMinMax.y : movingDistanceMinMax.y;
}

// Builds a new preset, so changing it does not touch the camera. Its key and pitch limits keep the
// values of a fresh preset.
Ref<CameraConfigData> CameraFollow::GetCameraConfig() const {
    const Ref<CameraConfigData> preset = New<CameraConfigData>();
    preset->elurx = lookEuler.x;
    preset->elury = lookEuler.y;
    preset->offsetx = target_offsetx;
    preset->offsety = target_offsety;
    preset->maxDistance = maxDistance;
    preset->minDistance = minDistance;
    preset->fovValue = followCamera ? followCamera->fieldOfView : 0.0f;
    return preset;
}

int CameraFollow::CheckCameraForward(Out<Array<RaycastHit>> hits, int raycastLayer) {
    hits = Hits();
    if (!target)
        return 0;
    const Vector3 focus = FocusOf(transform().right());
    const Vector3 camera = Behind(focus, Quaternion::Euler(lookEuler.x, lookEuler.y, 0.0f), maxDistance);
    // Folds the index into 0 to 31, so 35 means layer 3; shifting by 32 or more would be
    // undefined.
    const int layer = (raycastLayer % 32 + 32) % 32;
    return Physics::RaycastNonAlloc(focus, camera - focus, Hits(), maxDistance, static_cast<int>(1u << layer));
}

// Tests one yaw from playerTarget, which Update refreshes before its search, and sets the rotation
// whatever the outcome. With a minimum of 3 and a maximum of 5, an obstacle at 6 gives 5 and one
// at 4 gives 4. One at 2 gives -1 with the limit on and 2 with it off.
float CameraFollow::CheckCameraReycast(float angley, float nowMaxDistance, bool isLimitMinDistance,
                                       Out<Quaternion> wantRotation) {
    wantRotation = Quaternion::Euler(lookEuler.x, angley, 0.0f);
    const Vector3 camera = Behind(playerTarget, wantRotation, nowMaxDistance);
    const std::optional<float> found =
        cameras::NearestObstacle(playerTarget, camera, _raycastDistance, _raycastLayer, Hits());
    if (!found || *found >= nowMaxDistance)
        return nowMaxDistance;
    if (isLimitMinDistance && *found < minDistance)
        return -1.0f;
    return *found;
}

void CameraFollow::TurnModel(float step) {
    const Vector3 eye = transform().position();
    // The eye is taken at the target's own height, so the model does not tip toward a raised
    // camera.
    const Vector3 toward = Vector3(eye.x, target->position().y, eye.z) - target->position();
    const Quaternion facing = Quaternion::LookRotation(toward, target->up());
    target->set_rotation(Quaternion::Slerp(target->rotation(), facing, step));
}

void CameraFollow::Update() {
    if (!target)
        return;
    const float dt = Time::deltaTime();
    if (!isDebug)
        maxDistance = Mathf::Lerp(maxDistance, targetDistance, deltaSpeed * dt);

    // Cleared each frame so that the search below uses the present scene's curves only; a watching
    // scene has none and keeps its preset's offsets.
    updateCurve = nullptr;
    const Ref<MoveConfigData> asset = _moveConfigData;
    if (sceneType == static_cast<int>(SceneType::Moving)) {
        const Ref<CameraStaticCurve> curves = asset ? asset->moveCurves : nullptr;
        if (!isDebug && curves) {
            if (followCamera)
                followCamera->fieldOfView = At(curves->fovCure, maxDistance);
            target_offsetx = At(curves->offsetxCure, maxDistance);
            target_offsety = At(curves->offsetyCure, maxDistance);
        }
        updateCurve = curves;
    } else if (sceneType == static_cast<int>(SceneType::Resting) && !isDebug) {
        TurnModel(dt * positonDamping);
        if (const Ref<CameraStaticCurve> curves = asset ? asset->stacticCurves : nullptr) {
            // MoveTowards takes this as an amount and Lerp as a fraction: a speed of 2 over 0.02
            // seconds gives 0.04 degrees of field of view, 0.04 metres of offset and 4 percent of
            // the remaining pitch.
            const float step = deltaSpeed * dt;
            if (followCamera)
                followCamera->fieldOfView =
                    Mathf::MoveTowards(followCamera->fieldOfView, At(curves->fovCure, targetDistance), step);
            target_offsetx = Mathf::MoveTowards(target_offsetx, At(curves->offsetxCure, targetDistance), step);
            target_offsety = Mathf::MoveTowards(target_offsety, At(curves->offsetyCure, targetDistance), step);
            lookEuler.x = Mathf::Lerp(lookEuler.x, At(curves->lookeulerx, targetDistance), step);
            updateCurve = curves;
        }
    }

    Quaternion rotation = Quaternion::Euler(lookEuler.x, lookEuler.y, 0.0f);
    playerTarget = FocusOf(transform().right());
    float wanted = maxDistance;
    if (isCameraCheck && !isDebug) {
        for (int step = 0; step < kYawSteps; ++step) {
            const float offset = kYawStep * static_cast<float>(step);
            const float found = CheckCameraReycast(lookEuler.y + offset, maxDistance, true, rotation);
            if (found > minDistance) {
                // The turn is kept, so the next frame starts its search from the yaw that was
                // clear.
                lookEuler.y += offset;
                if (updateCurve) {
                    // The offsets are read again for the shortened distance, and the focus has to
                    // be worked out anew from them.
                    target_offsetx = At(updateCurve->offsetxCure, found);
                    target_offsety = At(updateCurve->offsetyCure, found);
                    playerTarget = FocusOf(transform().right());
                }
                wanted = found;
                break;
            }
        }
    }

    // Only distance is pulled in by an obstacle. maxDistance keeps the zoom, so the camera goes
    // back out once the view is clear.
    distance = Mathf::Lerp(distance, wanted, dt * positonDamping);
    _targetRotation = Quaternion::Slerp(_targetRotation, rotation, dt * rotationDamping);
    // dampViectiy carries the velocity from one frame to the next. The fourth argument is a
    // smoothing time: 0.02 seconds times 5 gives 0.1.
    _targetPosition =
        Vector3::SmoothDamp(_targetPosition, playerTarget, dampViectiy, dt * positonDamping, Mathf::Infinity, dt);
    transform().set_position(Behind(_targetPosition, _targetRotation, distance));
    transform().set_rotation(_targetRotation);
}
