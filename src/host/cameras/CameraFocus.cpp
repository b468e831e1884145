/*
 * Places a camera behind a followed target each frame and keeps obstacles from coming between
 * them. The setters change the wanted record, `targetConfigData`; Update turns it into the shown
 * record, `displayConfigData`, and then into a pose. EasedStep approaches the wanted values using
 * curves over distance, while DirectStep takes them at once. Both can test other yaws and shorten
 * the distance when the view is blocked. A separate component at the end tilts its object to keep
 * a child above the land surface.
 */
#include "host/cameras/CameraFocus.h"

#include <limits>

#include "engine/graphics/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Time.h"
#include "host/cameras/internal/ObstacleRay.h"
#include "host/world/land/NativeLand.h"

using cameras::Behind;
using cameras::Remainder;

namespace {

// Steps and angle belong together: 12 steps of 30 degrees try offsets 0 to 330, one full turn. The
// focus search has its own step of 5 degrees, which gives 72 directions.
constexpr int kYawSteps = 12;
constexpr float kYawStep = 30.0f;
constexpr float kFocusYawStep = 5.0f;

// A missing curve counts as 0, so callers can evaluate a set that is only partly filled.
float At(const Ref<AnimationCurve>& curve, float x) {
    return curve ? curve->Evaluate(x) : 0.0f;
}

Quaternion ViewOf(float pitch, float yaw, float roll) {
    return Quaternion::Euler(Remainder(pitch, 360.0f), Remainder(yaw, 360.0f), roll);
}

} // namespace

void CameraFocus::Awake() {
    focusCamera = GetComponent<Camera>();
    // A negative layer number means that the name is unknown, and it must not reach the shift. The
    // bit is added to the mask, so layers already set there remain.
    const int layer = LayerMask::NameToLayer("Default");
    if (layer >= 0)
        _raycastLayer |= 1 << layer;
}

void CameraFocus::BindFocus(Transform& target) {
    this->target = &target;
    // Update does nothing until a target has been bound.
    _isInit = true;
}

void CameraFocus::WetherDoLerp(bool doLerp) {
    isDoLerp = doLerp;
}

void CameraFocus::WetherOverLerp(bool overLerp) {
    this->overLerp = overLerp;
}

void CameraFocus::WetherCameraSafeyCheck(bool safeyCheck) {
    this->safeyCheck = safeyCheck;
}

void CameraFocus::AddOffsetx(float addOffsetx) {
    this->addOffsetx = addOffsetx;
}

void CameraFocus::SetFocusData(const Ref<CameraConfigData>& configData, const Ref<CameraStaticCurve>& cameraCurve) {
    // A null preset leaves the wanted record unchanged, but the curves are still replaced. Null
    // curves make Update use DirectStep even when easing is on.
    targetConfigData->CloneData(configData);
    displayCurve = cameraCurve;
    cacheTargetDistance = targetConfigData->maxDistance;
}

void CameraFocus::ResetDisplayEuler() {
    // Update copies the wanted yaw to the shown record after each step, so this drops the yaw
    // asked for since then. The pitch stays as requested.
    targetConfigData->elury = displayConfigData->elury;
    targetConfigData->elurz = 0.0f;
}

void CameraFocus::ResetForwardEuler(float eulery) {
    targetConfigData->elury = eulery;
    targetConfigData->elurz = 0.0f;
}

void CameraFocus::UpdateDistance(float targetDistance, float distanceDamp, float rotDamp) {
    this->distanceDamp = distanceDamp;
    rotationDamp = rotDamp;
    targetConfigData->maxDistance = targetDistance;
    // Remembers the distance that was asked for. EasedStep may shorten `maxDistance` because of an
    // obstacle, and it uses this value to find its way back out.
    cacheTargetDistance = targetDistance;
}

void CameraFocus::UpdateDeltaDistance(float delta, float min, float max, float distanceDamp, float rotDamp) {
    // The delta applies to the current wanted distance, which an obstacle may have shortened. If
    // 10 was asked for and 4 is in force, a delta of 1 within 2 to 12 gives 5, and 5 also becomes
    // the remembered distance.
    UpdateDistance(Mathf::Clamp(targetConfigData->maxDistance + delta, min, max), distanceDamp, rotDamp);
}

void CameraFocus::UpdateEuler(Vector2 delta, float distanceDamp, float rotDamp) {
    this->distanceDamp = distanceDamp;
    rotationDamp = rotDamp;
    CameraConfigData& wanted = *targetConfigData;
    // `rotDamp` also caps the length of one turn. A delta of (30, 40) with a cap of 10 becomes (6,
    // 8): yaw gains 6 and pitch 8. From a pitch of 38 that makes 46, which a limit of 40 cuts to
    // 40.
    const Vector2 step = Vector2::ClampMagnitude(delta, rotDamp);
    wanted.elurx = Mathf::Clamp(Remainder(wanted.elurx + step.y, 360.0f), wanted.xLimtMinMax.x, wanted.xLimtMinMax.y);
    wanted.elury = Remainder(wanted.elury + step.x, 360.0f);
}

void CameraFocus::SetupLookDownView() {
    targetConfigData->elurx = displayConfigData->xLimtMinMax.y;
}

void CameraFocus::SetTempKey(const std::string& key) {
    tempKey = key;
}

void CameraFocus::SetFieldOfViewDelta(float delta) {
    _fieldOfViewDelta = delta;
}

Ref<CameraConfigData> CameraFocus::GetCurrentTargetConfigData() const {
    // The caller gets a copy, so editing it does not steer the camera.
    const Ref<CameraConfigData> copy = New<CameraConfigData>();
    copy->CloneData(targetConfigData);
    return copy;
}

Vector3 CameraFocus::FocusOf(float offsetx, float offsety) const {
    // The sideways offset follows the camera's own right, as it stands before this frame's
    // placement, while the height follows the target's up.
    return target->position() + transform().right() * offsetx + target->up() * offsety;
}

bool CameraFocus::CurvesValid() const {
    return displayCurve && displayCurve->fovCure && displayCurve->offsetxCure && displayCurve->offsetyCure;
}

float CameraFocus::SafeyCameraReycast(float nowEulerx, float targetEulery, Vector3 focus, float distance, float minimum,
                                      Out<Quaternion> rotation, Out<bool> danger) {
    rotation = ViewOf(nowEulerx, targetEulery, 0.0f);
    const std::optional<float> found = cameras::NearestObstacle(focus, Behind(focus, rotation, distance),
                                                                _raycastDistance, _raycastLayer, _rayCastHits);
    // With a distance of 10 and a minimum of 2, an obstacle at 6 gives 6 and danger, one at 1
    // gives -1 and danger, and one at exactly 10 gives 10 without danger. The -1 marks a view too
    // short to use.
    danger = found && *found < distance;
    if (!danger)
        return distance;
    return *found < minimum ? -1.0f : *found;
}

Vector3 CameraFocus::TryGetSafeyFocusPostion(const CameraConfigData& preset, float extra, Out<Quaternion> rotation) {
    const Vector3 side = transform().right() * (preset.offsetx + extra);
    const float length = Mathf::Abs(preset.offsetx + extra);
    const Vector3 origin = target->position();
    // Swings the sideways offset around the vertical axis until a ray from the target along it
    // hits nothing. An offset of 1 with an extra of 0.5 tests 1.5 metres. The height is added
    // after the test. When every direction is blocked, the focus falls back to the target's
    // position with no offset at all.
    for (float yaw = 0.0f; yaw < 360.0f; yaw += kFocusYawStep) {
        const Quaternion turn = Quaternion::Euler(0.0f, yaw, 0.0f);
        const Vector3 way = turn * side;
        if (Physics::RaycastNonAlloc(origin, way, _rayCastHits, length, _raycastLayer) == 0) {
            rotation = turn;
            return origin + way + target->up() * preset.offsety;
        }
    }
    rotation = target->rotation();
    return origin;
}

CameraFocus::Outcome CameraFocus::Safey(float nowEulerx, float targetEulery, Vector3 focus, float distance,
                                        float minimum) {
    Outcome test;
    test.distance = SafeyCameraReycast(nowEulerx, targetEulery, focus, distance, minimum, test.rotation, test.danger);
    return test;
}

void CameraFocus::Place(Vector3 focus, Quaternion rotation, float distance) {
    transform().set_position(Behind(focus, rotation, distance));
    transform().set_rotation(rotation);
}

void CameraFocus::Update() {
    if (isDebug || !focusCamera || !target || !_isInit)
        return;
    const float dt = Time::deltaTime();
    if (isDoLerp && displayCurve)
        EasedStep(dt);
    else
        DirectStep(dt);
    // Copied after the step, because an obstacle search may have changed the wanted yaw. These are
    // the wanted angles, not the smoothed ones, which live in `_targetRotation`.
    displayConfigData->elurx = targetConfigData->elurx;
    displayConfigData->elury = targetConfigData->elury;
    displayConfigData->elurz = targetConfigData->elurz;
}

void CameraFocus::EasedStep(float dt) {
    CameraConfigData& shown = *displayConfigData;
    CameraConfigData& wanted = *targetConfigData;
    const CameraStaticCurve& curves = *displayCurve;
    const float step = distanceDamp * dt;
    // The fraction covered grows with frame time: with a damp of 5 and a frame of 0.02 s it is
    // 0.1, so 10 moves to 9.6 on the way to 6. The offsets below are read at this new distance and
    // move by at most 0.1.
    shown.maxDistance = Mathf::Lerp(shown.maxDistance, wanted.maxDistance, dt * distanceDamp);
    shown.offsetx = Mathf::MoveTowards(shown.offsetx, At(curves.offsetxCure, shown.maxDistance), step);
    shown.offsety = Mathf::MoveTowards(shown.offsety, At(curves.offsetyCure, shown.maxDistance), step);
    Quaternion rotation = ViewOf(wanted.elurx, wanted.elury, wanted.elurz);
    Vector3 focus = FocusOf(shown.offsetx, shown.offsety);

    if (safeyCheck) {
        const Outcome first = Safey(wanted.elurx, wanted.elury, focus, shown.maxDistance, shown.minDistance);
        _checkDanger = first.danger;
        if (first.danger && CurvesValid()) {
            for (int index = 0; index < kYawSteps; ++index) {
                const float offset = kYawStep * static_cast<float>(index);
                const Outcome test =
                    Safey(wanted.elurx, wanted.elury + offset, focus, shown.maxDistance, shown.minDistance);
                _checkDanger = test.danger;
                if (!test.danger || test.distance < wanted.minDistance)
                    continue;
                // The shortened distance goes into both records at once, with offsets and field of
                // view to match. `cacheTargetDistance` is left alone, which lets a later frame
                // notice the difference and go back out.
                const float r = test.distance;
                rotation = test.rotation;
                wanted.elury += offset;
                wanted.maxDistance = r;
                shown.offsetx = At(curves.offsetxCure, r);
                shown.offsety = At(curves.offsetyCure, r);
                shown.maxDistance = r;
                shown.fovValue = At(curves.fovCure, r);
                focus = FocusOf(shown.offsetx, shown.offsety);
                break;
            }
        } else if (Mathf::Abs(wanted.maxDistance - cacheTargetDistance) > std::numeric_limits<float>::denorm_min()) {
            // An earlier frame pulled the camera in; go back out once the wanted distance is clear.
            const Vector3 wide = target->position() +
                                 transform().right() * At(curves.offsetxCure, cacheTargetDistance) +
                                 target->up() * At(curves.offsetyCure, cacheTargetDistance);
            // Tests the full remembered distance with the focus that belongs to it, since the
            // curves give other offsets there. Only the wanted distance is restored; the shown one
            // eases out from the next frame.
            const Outcome back = Safey(wanted.elurx, wanted.elury, wide, cacheTargetDistance, shown.minDistance);
            _checkDanger = back.danger;
            rotation = back.rotation;
            if (!back.danger)
                wanted.maxDistance = cacheTargetDistance;
        }
    }

    // A second easing over the shown distance, so a sudden pull-in by the search does not make the
    // camera jump. `dampViectiy` carries the velocity of the focus from frame to frame.
    _factDistance = Mathf::Lerp(_factDistance, shown.maxDistance, dt * distanceDamp);
    _targetRotation = Quaternion::Slerp(_targetRotation, rotation, dt * rotationDamp);
    _targetPosition = Vector3::SmoothDamp(_targetPosition, focus, dampViectiy, dt * distanceDamp, Mathf::Infinity, dt);
    Place(_targetPosition, _targetRotation, _factDistance);
    focusCamera->fieldOfView =
        Mathf::MoveTowards(focusCamera->fieldOfView, At(curves.fovCure, _factDistance) + _fieldOfViewDelta, step);
}

void CameraFocus::DirectStep(float dt) {
    CameraConfigData& shown = *displayConfigData;
    CameraConfigData& wanted = *targetConfigData;
    // Refreshes the shown record each frame, so a distance shortened below lasts one frame and is
    // tested again from the full one. A yaw found by the search is kept, because it is added to
    // the wanted record.
    shown.CloneData(targetConfigData);
    Quaternion rotation = ViewOf(wanted.elurx, wanted.elury, wanted.elurz);
    Vector3 focus = FocusOf(shown.offsetx + addOffsetx, shown.offsety);

    if (safeyCheck && CurvesValid()) {
        const CameraStaticCurve& curves = *displayCurve;
        Quaternion unused;
        focus = TryGetSafeyFocusPostion(shown, addOffsetx, unused);
        for (int index = 0; index < kYawSteps; ++index) {
            const float offset = kYawStep * static_cast<float>(index);
            const Outcome test =
                Safey(wanted.elurx, wanted.elury + offset, focus, shown.maxDistance, shown.minDistance);
            _checkDanger = test.danger;
            rotation = test.rotation;
            if (!test.danger)
                break;
            // A blocked view is still accepted if enough room is left. With a minimum of 2, an
            // obstacle at 6 on the first try pulls the camera in to 6 and keeps the yaw. A result
            // of -1 fails for any minimum of 0 or more, and the next yaw is tried.
            if (test.distance > wanted.minDistance) {
                const float r = test.distance;
                wanted.elury += offset;
                wanted.fovValue = At(curves.fovCure, r);
                shown.offsetx = At(curves.offsetxCure, r);
                shown.offsety = At(curves.offsetyCure, r);
                shown.maxDistance = r;
                shown.fovValue = wanted.fovValue;
                focus = FocusOf(shown.offsetx, shown.offsety);
                break;
            }
        }
    }

    // Kept current although this step does not ease distance, so a switch to EasedStep starts from
    // where the camera is. The rotation and position stored below serve the same end.
    _factDistance = shown.maxDistance;
    if (overLerp) {
        _targetRotation = Quaternion::Slerp(_targetRotation, rotation, dt * rotationDamp);
        _targetPosition =
            Vector3::SmoothDamp(_targetPosition, focus, dampViectiy, dt * distanceDamp, Mathf::Infinity, dt);
    } else {
        _targetRotation = rotation;
        _targetPosition = focus;
    }
    Place(_targetPosition, _targetRotation, shown.maxDistance);
    focusCamera->fieldOfView = _fieldOfViewDelta + shown.fovValue;
}

void CameraFocus::RunTimeShowData(CameraConfigData& cameraConfigData, Transform& target) {
    const CameraConfigData& c = cameraConfigData;
    const Quaternion rotation = ViewOf(c.elurx, c.elury, c.elurz);
    // The camera's right is read before Place turns it, so the result depends on its present
    // rotation. Neither record nor the smoothing state changes, and an active Update will place
    // the camera anew.
    const Vector3 focus = target.position() + transform().right() * c.offsetx + target.up() * c.offsety;
    Place(focus, rotation, c.maxDistance);
    if (focusCamera)
        focusCamera->fieldOfView = c.fovValue;
}

bool CameraFocus::IsSafeyEulr(Vector3 focusPosition, float checkEx, float checkEy, float wantDistance) {
    const Vector3 camera = Behind(focusPosition, Quaternion::Euler(checkEx, checkEy, 0.0f), wantDistance);
    const std::optional<float> found =
        cameras::NearestObstacle(focusPosition, camera, _raycastDistance, _raycastLayer, _rayCastHits);
    // An obstacle exactly at the wanted distance passes: for 8, a hit at 8 is accepted and one at
    // 7.9 is not.
    return !found || wantDistance <= *found;
}

Ref<CameraConfigData> CameraFocus::GetSafeyConfigData(CameraConfigData& targetData, float addOffset, float wantDistance,
                                                      int increaseEy) {
    // A step of 0 would never end the loop below.
    if (increaseEy <= 0)
        throw ArgumentError("CameraFocus.GetSafeyConfigData needs a positive step of yaw, not " +
                            std::to_string(increaseEy));
    if (!target)
        throw StateError("CameraFocus.GetSafeyConfigData needs a target");
    Quaternion unused;
    const Vector3 focus = TryGetSafeyFocusPostion(targetData, addOffset, unused);
    const float pitch = Remainder(targetData.elurx, 360.0f);
    const float step = static_cast<float>(increaseEy);
    for (int turned = 0; turned < 360; turned += increaseEy) {
        const float yaw = Remainder(targetData.elury + static_cast<float>(turned), 360.0f);
        // The yaws one step to either side must be clear too, which leaves room to turn. With a
        // step of 30, the candidate 60 also needs 30 and 90.
        if (IsSafeyEulr(focus, pitch, yaw, wantDistance) && IsSafeyEulr(focus, pitch, yaw - step, wantDistance) &&
            IsSafeyEulr(focus, pitch, yaw + step, wantDistance)) {
            const Ref<CameraConfigData> copy = New<CameraConfigData>();
            copy->CloneData(&targetData);
            // Only the yaw differs from the given preset; its own distance is kept, not
            // `wantDistance`. Null means that no yaw passed.
            copy->elury = yaw;
            return copy;
        }
    }
    return nullptr;
}

void CameraLandAnchor::Start() {
    // Both lookups happen once, and Update stays idle if either finds nothing.
    m_ocean = NativeLand::Instance();
    m_child = transform().Find("anchor");
}

void CameraLandAnchor::Update() {
    if (!m_ocean || !m_child)
        return;
    m_pos = m_child->position();
    y = m_ocean->GetSurfaceYOffset(m_pos.x, m_pos.z) + m_minHeight;
    // With a surface value of 2 and a minimum height of 1, a child at 3 or above is left alone.
    if (m_pos.y >= y)
        return;
    const Vector3 pivot = transform().position();
    // Angle between the lines from the pivot to the child and to the point straight above it at
    // the required height. It carries no sign, so `addV3` decides the axis and direction of the
    // turn. With the pivot at the origin, a child at (10, 0, 0) and a required height of 10, it is
    // 45 degrees.
    const float angle = Vector3::Angle(Vector3(m_pos.x, y, m_pos.z) - pivot, m_pos - pivot);
    transform().set_localEulerAngles(transform().localEulerAngles() + addV3 * angle);
}
