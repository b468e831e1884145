/*
 * Drives a four-part camera rig: each frame the anchor is lifted clear of the sea or the land,
 * while scripts move the swing, the camera and the field of view one call at a time. CheckTrans
 * finds by name the parts that are not yet assigned, and most other calls then use them unchecked.
 * SetFun supplies the height query without which Update does nothing. Several moves come in pairs,
 * where one call saves a start and another interpolates from it, so the saving call has to come
 * first.
 */
#include "host/cameras/BattleCamCtrl.h"

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "host/battle/colliders/FollowTrans.h"
#include "host/world/land/NativeLand.h"
#include "host/world/ocean/NativeOcean.h"

namespace {

constexpr int kSeaBattle = 1;
constexpr int kLandBattle = 3;
/// Metres that the anchor keeps above the surface, and how much higher it may be before it sinks back.
constexpr float kClearance = 0.5f;
constexpr float kSlack = 0.1f;
// Degrees of pitch for each metre of the anchor's local height: raised by 0.5 m, it pitches by 2
// degrees.
constexpr float kPitchPerMetre = 4.0f;

void FillChild(Ref<Transform>& part, const Ref<Transform>& parent, std::string_view name) {
    if (!part && parent)
        part = parent->Find(name);
}

template <class T>
void FillComponent(Ref<T>& part, const Ref<Transform>& owner) {
    if (!part && owner)
        part = owner->GetComponent<T>();
}

/// Once the surface is destroyed, nothing is in the anchor's way.
template <class Surface>
Delegate<float(float, float)> HeightOf(const Ref<Surface>& surface, std::string_view kind) {
    if (!surface)
        throw StateError(text::Format("BattleCamCtrl.SetFun: there is no {0}", kind));
    // Negative infinity puts the lowest allowed height below any position, so Update takes its
    // easing branch and the anchor returns to rest.
    return [surface](float x, float z) { return surface ? surface->GetSurfaceYOffset(x, z) : Mathf::NegativeInfinity; };
}

// Drops the height. The steeper the vector, the shorter the result, which is why callers normalize
// it when they need a direction.
Vector3 Level(Vector3 vector) {
    return {vector.x, 0.0f, vector.z};
}

Quaternion RandomYaw(float min, float max) {
    return Quaternion::AngleAxis(Random::Range(min, max), Vector3::up);
}

// Euler angles read back as 0 to 360, so a small negative tilt appears as 350. Signed, it is -10,
// and scaling or interpolating it toward zero takes the short way.
Vector3 SignedAngles(const Transform& part) {
    const Vector3 angles = part.localEulerAngles();
    return {BattleCamCtrl::ClampAngle(angles.x), BattleCamCtrl::ClampAngle(angles.y),
            BattleCamCtrl::ClampAngle(angles.z)};
}

void SetLocalPose(Transform& part, Vector3 position, Vector3 angles) {
    part.set_localPosition(position);
    part.set_localEulerAngles(angles);
}

} // namespace

Ref<BattleCamCtrl> BattleCamCtrl::GetCtrl(SceneObject& go) {
    return go.GetOrAddComponent<BattleCamCtrl>();
}

// The order matters: each part is searched for below the one found just before it, so a missing
// swing leaves everything under it absent. Parts already set are kept, so the call can be repeated
// once more of the rig exists.
void BattleCamCtrl::CheckTrans() {
    FillChild(swing, &transform(), "swing");
    FillChild(anchor, swing, "anchor");
    FillChild(cameraParent, anchor, "shake");
    FillChild(cameraTrans, cameraParent, "Camera");
    FillComponent(mcamera, cameraTrans);
    FillComponent(animator, cameraTrans);
    FillComponent(shakeAnim, cameraParent);
}

// Binds to the surface that exists now; after that surface is replaced, call this again. When
// HeightOf throws, the assignment is not reached and the previous query stays in force.
void BattleCamCtrl::SetFun(int battle_type) {
    if (battle_type == kSeaBattle)
        getYoffset = HeightOf(NativeOcean::Instance(), "ocean");
    else if (battle_type == kLandBattle)
        getYoffset = HeightOf(NativeLand::Instance(), "land");
}

Quaternion BattleCamCtrl::GetXYZRot(float x, float y, float z) const {
    return Quaternion::Euler(x, y, z);
}

Vector3 BattleCamCtrl::GetXYZRotFwd(float x, float y, float z) const {
    return (Quaternion::Euler(x, y, z) * Vector3::forward).normalized();
}

Vector3 BattleCamCtrl::GetCamForward() const {
    return Level(swing->forward()).normalized();
}

Vector3 BattleCamCtrl::GerCamRight() const {
    return Level(swing->right()).normalized();
}

Vector3 BattleCamCtrl::GetCamFwdRd(float min, float max) const {
    return RandomYaw(min, max) * GetCamForward();
}

Vector3 BattleCamCtrl::GetCamRightRd(float min, float max) const {
    return RandomYaw(min, max) * GerCamRight();
}

// The cross product of up and the level forward is the level right, of the same length, so `x` and
// `y` weigh equally. With both at 1 the result points 45 degrees to the right of the view.
Vector3 BattleCamCtrl::GetSwingMoveFoward(float x, float y) const {
    const Vector3 forward = Level(swing->forward());
    return (forward * x + Vector3::Cross(upn, forward) * y).normalized();
}

Vector3 BattleCamCtrl::GetOnPlaneV3(Vector3 v) const {
    return Level(v).normalized();
}

// Projects `dir` onto the horizontal line at right angles to `dst`; the projection keeps the sign.
// With `dst` (0, 0, 1) and `dir` (1, 0, 1) the result is (1, 0, 0).
Vector3 BattleCamCtrl::GetDirV3(Vector3 dir, Vector3 dst) const {
    return Vector3::Project(dir, Vector3::Cross(dst, upn).normalized()).normalized();
}

float BattleCamCtrl::GetForwardY(Vector3 dir) const {
    return Quaternion::LookRotation(Level(dir).normalized()).eulerAngles().y;
}

float BattleCamCtrl::GetXZDistance(Transform& t) const {
    return Level(t.position() - swing->position()).magnitude();
}

// Heights are ignored, and equal distances give false.
bool BattleCamCtrl::TarNearThanRole(Transform& roleTrans, Transform& tarTrans) const {
    return GetXZDistance(roleTrans) > GetXZDistance(tarTrans);
}

void BattleCamCtrl::SetFov(float fov) {
    mcamera->fieldOfView = fov;
}

// Keeps the bare range too, so that SetOffSet can shift it later without adding up offsets. With
// an offset of 5, a range of 40 to 70 becomes 45 to 75, and the present field of view is clamped
// to it at once.
void BattleCamCtrl::ClampFov(float min, float max) {
    m_fovMin = min;
    m_fovMax = max;
    Fov_Min = Fov_Offset + min;
    Fov_Max = Fov_Offset + max;
    SetClampedFov(mcamera->fieldOfView);
}

void BattleCamCtrl::SetOffSet(float ost) {
    Fov_Offset = ost;
    Fov_Min = ost + m_fovMin;
    Fov_Max = ost + m_fovMax;
    SetClampedFov(mcamera->fieldOfView);
}

void BattleCamCtrl::SetXSOffSet(float ost) {
    XS_offset = ost;
}

void BattleCamCtrl::LerpFovOffset(float toFov, float t) {
    LerpFFovOffset(mcamera->fieldOfView, toFov, t);
}

// `toFov` is given without the offset. From 50 toward 60 with an offset of 5 and `t` 0.5, the
// result is 57.5 before clamping.
void BattleCamCtrl::LerpFFovOffset(float ffov, float toFov, float t) {
    SetClampedFov(FLerp(ffov, Fov_Offset + toFov, t));
}

void BattleCamCtrl::ZeroSelf() {
    SetLocalPose(transform(), zero, zero);
}

void BattleCamCtrl::ZeroCamera() {
    SetLocalPose(*cameraTrans, zero, zero);
}

void BattleCamCtrl::LerpSelfLocalPos0(float t) {
    transform().set_localPosition(Vector3::Lerp(transform().localPosition(), zero, t));
}

// Scales the present angles, so calls with a constant `t` shrink what is left each time: 350
// counts as -10 and becomes -5 at 0.5. The clamp keeps a `t` above 1 from swinging past zero.
void BattleCamCtrl::LerpLSelfLocalAg(float t) {
    transform().set_localEulerAngles(SignedAngles(transform()) * (1.0f - Mathf::Clamp01(t)));
}

void BattleCamCtrl::SetSwingLocalAg(float x, float y) {
    swing->set_localEulerAngles({x, y, 0.0f});
}

void BattleCamCtrl::LerpSwingLocalPos(float x, float y, float z, float t) {
    swing->set_localPosition(Vector3::Lerp(swing->localPosition(), {x, y, z}, t));
}

// `speed` is the interpolation factor of this one call, not a rate per second.
void BattleCamCtrl::LerpSwingRot(float x, float y, float z, float speed) {
    swing->set_rotation(Quaternion::Lerp(swing->rotation(), Quaternion::Euler(x, y, z), speed));
}

void BattleCamCtrl::ImmeSwingRot(float x, float y, float z) {
    swing->set_rotation(Quaternion::Euler(x, y, z));
}

void BattleCamCtrl::SaveSwingLocalAg() {
    m_swAg = SignedAngles(*swing);
}

void BattleCamCtrl::LerpSwingAgToSave(float t) {
    swing->set_localEulerAngles(Vector3::Lerp(SignedAngles(*swing), m_swAg, t));
}

void BattleCamCtrl::SetCamLocalPos(float x, float y, float z) {
    cameraTrans->set_localPosition({x, y, z});
}

void BattleCamCtrl::SetCamLocalAg(float x, float y, float z) {
    cameraTrans->set_localEulerAngles({x, y, z});
}

void BattleCamCtrl::SetCamStart() {
    m_camStPos = cameraTrans->localPosition();
    m_camStAg = SignedAngles(*cameraTrans);
}

// Works from the pose saved by SetCamStart, so `t` is the progress of the whole move, and the same
// `t` gives the same pose however often it is called.
void BattleCamCtrl::LerpCamStartTo0(float t) {
    const float left = 1.0f - Mathf::Clamp01(t);
    SetLocalPose(*cameraTrans, m_camStPos * left, m_camStAg * left);
}

void BattleCamCtrl::LerpCamTo0(float t) {
    LerpCamStartTo0(t);
}

// The shake is stopped because its animator moves the camera's parent, which would disturb a pose
// set in world space. RecParent or RecAnimExit turns it on again.
void BattleCamCtrl::SaveCamPos(const Ref<Transform>& tarTrans, const Ref<Transform>& aimTrans,
                               [[maybe_unused]] float tofov) {
    shakeAnim->set_enabled(false);
    m_camPos = cameraTrans->position();
    m_camForw = cameraTrans->forward();
    m_tarTrans = tarTrans;
    m_aimTrans = aimTrans;
}

// `t` and `t2` are progress from the saved pose, to be raised from 0 to 1.
void BattleCamCtrl::LerpCamSToTar(float t, float t2, [[maybe_unused]] float t3) {
    MoveAndAim(m_camPos, m_camForw, t, t2);
}

// Starts from wherever the camera is now, so the factors are steps: two calls with `t` 0.1 leave
// 81% of the way to a target at rest.
void BattleCamCtrl::LerpCamToTar(float t, float t2, [[maybe_unused]] float t3) {
    MoveAndAim(cameraTrans->position(), cameraTrans->forward(), t, t2);
}

void BattleCamCtrl::SetCamToTarImmue() {
    if (m_tarTrans)
        cameraTrans->set_position(m_tarTrans->position());
}

// The camera is zeroed after it gets its new parent, since the local pose counts from there. The
// two animators swap roles here, and RecAnimExit swaps them back.
void BattleCamCtrl::InitAnimEnter(Transform& trans, Transform& paTrans) {
    const Ref<Transform> follower = FollowTrans::FollowOn(trans, &paTrans);
    follower->set_forward(paTrans.forward());
    cameraTrans->SetParent(follower);
    ZeroCamera();
    shakeAnim->set_enabled(false);
    animator->set_enabled(true);
}

void BattleCamCtrl::RecAnimExit() {
    cameraTrans->SetParent(cameraParent);
    ZeroCamera();
    animator->set_enabled(false);
    shakeAnim->set_enabled(true);
}

void BattleCamCtrl::RecParent() {
    cameraTrans->SetParent(cameraParent, false);
    shakeAnim->set_enabled(true);
}

void BattleCamCtrl::ShakeUnScaleTime(bool unScale) {
    if (shakeAnim)
        shakeAnim->updateMode = unScale ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal;
}

void BattleCamCtrl::SetToTrans(const Ref<Transform>& trans) {
    transform().SetParent(trans);
}

void BattleCamCtrl::SaveRoleLerpParam(Transform& roleTrans, Vector3 endFwd) {
    m_roleTrans = &roleTrans;
    m_roleStFwd = roleTrans.forward();
    m_roleEndFwd = endFwd;
}

// Needs an earlier SaveRoleLerpParam and a character that still exists. `t` is progress from the
// saved direction, not a step.
void BattleCamCtrl::LerpRoleFoward(float t) {
    m_roleTrans->set_forward(Vector3::Lerp(m_roleStFwd, m_roleEndFwd, t));
}

// 350 becomes -10, while 180 and -180 stay. Only one turn is corrected, so 725 becomes 365 and is
// still out of range.
float BattleCamCtrl::ClampAngle(float a) {
    return a < -180.0f ? a + 360.0f : a > 180.0f ? a - 360.0f : a;
}

float BattleCamCtrl::FLerp(float a, float b, float t) {
    return Mathf::Lerp(a, b, t);
}

// Below the limit the anchor jumps up at once; above the slack it eases back to its rest pose; in
// between it is left alone, which prevents jitter. Over a surface at 2.0 the limit is 2.5: an
// anchor at 2.2 is set to 2.5, and one at 2.55 stays.
void BattleCamCtrl::Update() {
    if (!getYoffset || !anchor)
        return;
    const Vector3 position = anchor->position();
    const float lowest = getYoffset(position.x, position.z) + kClearance;
    if (position.y < lowest) {
        anchor->set_position({position.x, lowest, position.z});
        // Read after the lift, so the pitch follows the new local height.
        anchor->set_localEulerAngles({kPitchPerMetre * anchor->localPosition().y, 0.0f, 0.0f});
    } else if (position.y > lowest + kSlack) {
        const float ease = 2.0f * Time::deltaTime();
        SetLocalPose(*anchor, Vector3::Lerp(anchor->localPosition(), zero, ease),
                     Vector3::Lerp(anchor->localEulerAngles(), zero, ease));
    }
}

void BattleCamCtrl::SetClampedFov(float fov) {
    // Only the lower end takes `XS_offset`: with a range of 45 to 75 and an `XS_offset` of 3,
    // values from 42 to 75 pass.
    mcamera->fieldOfView = Mathf::Clamp(fov, Fov_Min - XS_offset, Fov_Max);
}

// Both targets must be set and still exist. The camera moves first, so the aim is taken from its
// new position.
void BattleCamCtrl::MoveAndAim(Vector3 fromPosition, Vector3 fromForward, float t, float t2) {
    cameraTrans->set_position(Vector3::Lerp(fromPosition, m_tarTrans->position(), t));
    cameraTrans->set_forward(Vector3::Lerp(fromForward, m_aimTrans->position() - cameraTrans->position(), t2));
}
