/*
 * Keeps two poses apart: the live transforms of the target, and an eased copy of their position,
 * rotation and distance from which the object is placed. Binding a target copies its pose into the
 * eased state, so following starts without a glide. One of the three frame phases, picked by the
 * update mode, then calls `DOUpdate`, which moves the eased state toward the live pose and writes
 * the transform. The setters change the live side and, on request, jump there through
 * `ImmediatelySetToTarget`. Both paths end by fitting the orthographic size to the current
 * distance.
 */
#include "host/cameras/CameraTargetSync.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

// Reuses a component that is already there, so repeated calls on one object do not stack several
// that would each write its transform.
Ref<CameraTargetSync> CameraTargetSync::Get(SceneObject& go) {
    const Ref<CameraTargetSync> found = go.GetComponent<CameraTargetSync>();
    return found ? found : go.AddComponent<CameraTargetSync>();
}

void CameraTargetSync::Awake() {
    _cachedTrans = &transform();
    _cam = GetComponent<Camera>();
    // `DOUpdate` calls through this pointer rather than testing the flag, so the two must agree;
    // `set_slerpRot` keeps them so afterwards.
    lerpRotFunc = _slerpRot ? &Quaternion::Slerp : &Quaternion::Lerp;
}

Transform& CameraTargetSync::cachedTrans() const {
    // Until `Awake` has filled the cache, the object's own transform is used.
    return _cachedTrans ? *_cachedTrans : transform();
}

bool CameraTargetSync::isUpdateDamping() const {
    return _isUpdateDampingDis || _isUpdateDampingPos || _isUpdateDampingRot;
}

void CameraTargetSync::set_slerpRot(bool value) {
    if (value == _slerpRot)
        return;
    _slerpRot = value;
    lerpRotFunc = _slerpRot ? &Quaternion::Slerp : &Quaternion::Lerp;
}

// Null only when both transforms are null. Callers that have checked `targetTrans` may therefore
// dereference the result.
Ref<Transform> CameraTargetSync::RotationSource() const {
    return targetRotTrans ? targetRotTrans : targetTrans;
}

Ref<CameraTargetSync> CameraTargetSync::SetTargetAndRotTrans(Transform& target, Transform& targetRot, float maxDis) {
    targetTrans = &target;
    targetRotTrans = &targetRot;
    _maxDistance = maxDis;
    // A wanted distance above the new limit is cut for good: 10 with a `maxDis` of 6 becomes 6.
    _targetDistance = Mathf::Min(maxDis, _targetDistance);
    _curDistance = _targetDistance;
    // The object itself moves only at the next update or jump; until then just the eased state
    // matches the target.
    _targetPosition = target.position();
    _targetRotation = targetRot.rotation();
    return this;
}

Ref<CameraTargetSync> CameraTargetSync::SetTargetTrans(Transform& target, float maxDis) {
    return SetTargetAndRotTrans(target, target, maxDis);
}

Ref<CameraTargetSync> CameraTargetSync::SetTargetDistance(float distance, bool immediatelyToTarget) {
    _targetDistance = Mathf::Min(distance, _maxDistance);
    if (immediatelyToTarget) {
        // The jump places the object by `_curDistance`, so this has to be set first or it would
        // land at the old distance.
        _curDistance = _targetDistance;
        ImmediatelySetToTarget();
    }
    return this;
}

Ref<CameraTargetSync> CameraTargetSync::SetMaxDistance(float distance, bool immediatelyToTarget) {
    // Without the jump the wanted distance stays as it was and `DOUpdate` applies the limit. With
    // 10 wanted, a limit of 6 gives 6, and raising it to 20 gives 10 again. With the jump, 6 is
    // stored as the wanted distance.
    _maxDistance = distance;
    if (immediatelyToTarget)
        SetTargetDistance(_targetDistance, true);
    return this;
}

Ref<CameraTargetSync> CameraTargetSync::SetTargetPosition(Vector3 position, bool immediatelyToTarget) {
    if (targetTrans) {
        // Moves the followed object itself, not just the camera's idea of it.
        targetTrans->set_position(position);
        if (immediatelyToTarget)
            ImmediatelySetToTarget();
    }
    return this;
}

Ref<CameraTargetSync> CameraTargetSync::SetTargetRotation(Quaternion rotation, bool immediatelyToTarget) {
    // A rotation source alone is enough to be turned here, but the jump still needs `targetTrans`.
    if (const Ref<Transform> source = RotationSource()) {
        source->set_rotation(rotation);
        if (immediatelyToTarget)
            ImmediatelySetToTarget();
    }
    return this;
}

Ref<CameraTargetSync> CameraTargetSync::SetTargetPosAndRot(Vector3 position, Quaternion rotation,
                                                           bool immediatelyToTarget) {
    if (!targetTrans)
        return this;
    // Both writes come before the jump, which reads the pose back from the transforms.
    targetTrans->set_position(position);
    RotationSource()->set_rotation(rotation);
    if (immediatelyToTarget)
        ImmediatelySetToTarget();
    return this;
}

void CameraTargetSync::ImmediatelySetToTarget() {
    if (!targetTrans)
        return;
    // Overwriting the eased state as well keeps the next `DOUpdate` from gliding in from the old
    // pose.
    _targetRotation = RotationSource()->rotation();
    _targetPosition = targetTrans->position();
    cachedTrans().set_position(_targetPosition + _targetRotation * Vector3::back * _curDistance);
    cachedTrans().set_rotation(_targetRotation);
    FitOrthographicSize();
}

void CameraTargetSync::DOUpdate(float deltaTime) {
    if (!targetTrans)
        return;
    const Quaternion rotation = RotationSource()->rotation();
    const Vector3 position = targetTrans->position();
    float want = Mathf::Min(_targetDistance, _maxDistance);

    // The flags compare the live pose with the eased state of the previous step, so they must be
    // set before that state changes below. An undamped move thus still raises its flag for one
    // step.
    _isUpdateDampingPos = Vector3::Distance(_targetPosition, position) >= kEpsilon;
    _isUpdateDampingDis = Mathf::Abs(_curDistance - want) >= kEpsilon;
    _isUpdateDampingRot = Quaternion::Angle(_targetRotation, rotation) >= kEpsilon;

    if (dampingDis > 0.0f)
        want = Mathf::Lerp(_curDistance, want, dampingDis * deltaTime);
    _curDistance = want;
    _targetRotation = dampingRot > 0.0f ? lerpRotFunc(_targetRotation, rotation, dampingRot * deltaTime) : rotation;
    _targetPosition = dampingPos > 0.0f ? Vector3::Lerp(_targetPosition, position, dampingPos * deltaTime) : position;

    cachedTrans().set_rotation(_targetRotation);
    // Uses the eased rotation, so the object swings around the eased position while the rotation
    // catches up.
    cachedTrans().set_position(_targetPosition + _targetRotation * (Vector3::back * _curDistance));
    FitOrthographicSize();
}

void CameraTargetSync::FitOrthographicSize() {
    if (autoFixedOrthographicSize && _cam && _cam->orthographic)
        _cam->orthographicSize = GetFixedOrthographicSize(*_cam, _curDistance);
}

void CameraTargetSync::GetTargetPosition(Out<float> x, Out<float> y, Out<float> z) const {
    // The eased position, which trails the target's transform while damping is on.
    x = _targetPosition.x;
    y = _targetPosition.y;
    z = _targetPosition.z;
}

void CameraTargetSync::GetTargetEuler(Out<float> x, Out<float> y, Out<float> z) const {
    const Vector3 angles = _targetRotation.eulerAngles();
    x = angles.x;
    y = angles.y;
    z = angles.z;
}

float CameraTargetSync::GetFixedOrthographicSize(Camera& camera, float distance) {
    // This is half the visible height: 60 degrees at a distance of 10 gives tan(30°) * 10, about
    // 5.77.
    return Mathf::Tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad) * distance;
}

float CameraTargetSync::FrameStep() const {
    return ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void CameraTargetSync::Update() {
    // The three phases test the same mode, so while it stays unchanged only one of them steps.
    if (_updateMode == 0)
        DOUpdate(FrameStep());
}

void CameraTargetSync::LateUpdate() {
    if (_updateMode == 1)
        DOUpdate(FrameStep());
}

void CameraTargetSync::FixedUpdate() {
    if (_updateMode == 2)
        DOUpdate(Time::fixedDeltaTime());
}

Ref<Camera> CameraTargetSync::cam() const {
    return _cam;
}

void CameraTargetSync::set_cam(const Ref<Camera>& value) {
    _cam = value;
}

Vector3 CameraTargetSync::targetPosition() const {
    return _targetPosition;
}

Quaternion CameraTargetSync::targetRotation() const {
    return _targetRotation;
}

float CameraTargetSync::targetDistance() const {
    return _targetDistance;
}

float CameraTargetSync::curDistance() const {
    return _curDistance;
}

float CameraTargetSync::maxDistance() const {
    return _maxDistance;
}

bool CameraTargetSync::isUpdateDampingDis() const {
    return _isUpdateDampingDis;
}

bool CameraTargetSync::isUpdateDampingPos() const {
    return _isUpdateDampingPos;
}

bool CameraTargetSync::isUpdateDampingRot() const {
    return _isUpdateDampingRot;
}

bool CameraTargetSync::slerpRot() const {
    return _slerpRot;
}

int CameraTargetSync::updateMode() const {
    return _updateMode;
}

void CameraTargetSync::set_updateMode(int value) {
    _updateMode = value;
}
