/*
 * Turns a toon light's slots to the rotations of a group chosen by the yaw between a location and
 * the camera. The group is the last entry of the ascending `angles` that the yaw difference
 * reaches, and the slot arrays are indexed by that group. Late updates check the choice and ease
 * the slots over when it changes, while `Start` and the transform setters snap them. At most one
 * tween per slot is kept in `rotationTweeners`, so that it can be stopped before another starts.
 */
#include "host/render/toon/CartoonGroupLight.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Morvane {
namespace {

/// Into [0, 360) by remainder, the same as adding 360 while negative and then taking the remainder; 0 when the angle
/// is not finite. A loop of additions would never end for an infinite angle, or one of about 1e10.
float Wrap(float angle) {
    if (!std::isfinite(angle))
        return 0.0f;
    // `fmod` keeps the sign of its input: 725 gives 5 at once, while -30 stays -30 and becomes 330
    // below.
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // A tiny negative angle rounds up to 360 when 360 is added.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

/// Into [0, 360], as adding 360 while below 0 and subtracting it while above 360 would: a positive multiple of 360
/// gives 360. Not finite gives 0.
float Revalidate(float angle) {
    if (!std::isfinite(angle))
        return 0.0f;
    if (angle >= 0.0f && angle <= 360.0f)
        return angle;
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // Tells the multiples of 360 apart by sign: 720 gives 360, but -360 gives 0.
    if (wrapped == 0.0f && angle > 0.0f)
        return 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

CartoonGroupLight::CartoonGroupLight() : rotationTweeners(Array<Ref<Tween>>::OfLength(toon::SlotCount())) {}

Ref<CartoonGroupLight> CartoonGroupLight::ins() {
    // Null as well when the current light is a `CartoonLight` of another type.
    return Cast<CartoonGroupLight>(CartoonLight::ins());
}

void CartoonGroupLight::UpdateCurGroupLight(bool tween) {
    if (const Ref<CartoonGroupLight> light = ins())
        light->UpdateGroupLight(tween, false);
}

int CartoonGroupLight::curIndex() const {
    return _curIndex;
}

void CartoonGroupLight::set_curIndex(int value) {
    // Stores the index without turning the slots. The next update compares against it, so a value
    // that differs from the calculated group makes that group be applied again.
    _curIndex = value;
}

Ref<Transform> CartoonGroupLight::locationTrans() const {
    return _locationTrans;
}

void CartoonGroupLight::set_locationTrans(const Ref<Transform>& value) {
    if (_locationTrans == value)
        return;
    _locationTrans = value;
    UpdateGroupLight(false, false);
    SetRenderersIndex();
}

Ref<Transform> CartoonGroupLight::cameraTrans() const {
    return _cameraTrans;
}

void CartoonGroupLight::set_cameraTrans(const Ref<Transform>& value) {
    if (_cameraTrans == value)
        return;
    _cameraTrans = value;
    UpdateGroupLight(false, false);
}

void CartoonGroupLight::UpdateGroupLight(bool tween, bool force) {
    const int index = CalculateCurIndex();
    if (index == _curIndex && !force)
        return;
    // Stored even when it is -1, so that when the transforms return, the same group counts as a
    // change and is applied anew.
    _curIndex = index;
    if (index < 0)
        return;
    for (int p = 0, slots = toon::SlotCount(); p < slots; ++p) {
        // The running tween is stopped first, or two would write to the same slot.
        StopRotationTweener(p);
        const Vector3 target = GetRotation(index, p);
        if (!tween) {
            SetRotation(p, target);
            continue;
        }
        // The callbacks hold the light weakly, so they do not keep it alive by themselves; once it
        // is gone they give identity or do nothing.
        const Weak<CartoonGroupLight> self(this);
        const Delegate<Quaternion()> getter([self, p] {
            const Ref<CartoonGroupLight> light = self.Lock();
            return light ? Quaternion::Euler(light->GetRotation(p)) : Quaternion::identity;
        });
        const Delegate<void(Quaternion)> setter([self, p](Quaternion value) {
            if (const Ref<CartoonGroupLight> light = self.Lock())
                light->SetRotation(p, value.eulerAngles());
        });
        const Ref<Tween> handle = Tweens::ToRotation(getter, setter, target, easeDuration);
        handle->SetEase(easeRotation);
        handle->SetTarget(Ref<RefCounted>(this));
        // A finished tween empties its own entry, so `StopRotationTweener` does not later kill one
        // that has ended.
        handle->OnComplete(Action([self, p] {
            const Ref<CartoonGroupLight> light = self.Lock();
            if (light && light->rotationTweeners && p < light->rotationTweeners.Count())
                light->rotationTweeners.items()[static_cast<size_t>(p)] = nullptr;
        }));
        if (rotationTweeners && p < rotationTweeners.Count())
            rotationTweeners.items()[static_cast<size_t>(p)] = handle;
    }
}

int CartoonGroupLight::CalculateCurIndex() {
    if (!_locationTrans || !_cameraTrans || !angles || angles.IsEmpty())
        return -1;
    const float delta = GetDeltaAngle();
    // Searches from the top for the largest angle not above the difference. With angles 45, 135
    // and 270, a difference of 200 gives group 1. A difference of 10 is below them all and gives
    // group 2, whose range runs from 270 through 360 round to 45.
    const std::vector<float>& list = angles.items();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (delta >= list[static_cast<size_t>(i)])
            return i;
    }
    return static_cast<int>(list.size()) - 1;
}

float CartoonGroupLight::GetDeltaAngle() {
    // Both angles lie in [0, 360), so one addition is enough: 10 - 350 = -340 becomes 20.
    float delta = GetLocationAngle() - GetCameraAngle();
    if (delta < 0.0f)
        delta += 360.0f;
    return delta;
}

float CartoonGroupLight::GetLocationAngle() {
    return _locationTrans ? WrapAngle(_locationTrans->eulerAngles().y) : 0.0f;
}

float CartoonGroupLight::GetCameraAngle() {
    return _cameraTrans ? WrapAngle(_cameraTrans->eulerAngles().y) : 0.0f;
}

float CartoonGroupLight::WrapAngle(float angle) {
    return Wrap(angle);
}

void CartoonGroupLight::ReValidAngles() {
    if (!angles)
        return;
    std::vector<float>& list = angles.items();
    for (float& angle : list)
        angle = Revalidate(angle);
    // Only the angles are sorted; the rotation arrays keep their order. Angles 270 and 45 become
    // 45 and 270, and rotation entry 0 then belongs to 45.
    std::sort(list.begin(), list.end());
}

void CartoonGroupLight::SetAngle(int groupIndex, float angle) {
    // Stores the angle as given. `CalculateCurIndex` relies on wrapped, ascending angles, so a
    // value that breaks the order needs `ReValidAngles` afterwards.
    if (angles && groupIndex >= 0 && groupIndex < angles.Count())
        angles.items()[static_cast<size_t>(groupIndex)] = angle;
}

float CartoonGroupLight::GetAngle(int groupIndex) {
    if (angles && groupIndex >= 0 && groupIndex < angles.Count())
        return angles.items()[static_cast<size_t>(groupIndex)];
    return 0.0f;
}

// `index` is the light slot, and the array returned holds one rotation per group: slot 1 in group
// 3 is `rotations2[3]`.
Array<Vector3> CartoonGroupLight::RotationsOf(int index) const {
    switch (index) {
    case 0:
        return rotations1;
    case 1:
        return rotations2;
    case 2:
        return rotations3;
    case 3:
        return rotations4;
    case 4:
        return rotations5;
    default:
        return nullptr;
    }
}

void CartoonGroupLight::SetRotation(int groupIndex, int index, Vector3 euler) {
    const Array<Vector3> rotations = RotationsOf(index);
    if (rotations && groupIndex >= 0 && groupIndex < rotations.Count())
        rotations.items()[static_cast<size_t>(groupIndex)] = euler;
}

Vector3 CartoonGroupLight::GetRotation(int groupIndex, int index) {
    const Array<Vector3> rotations = RotationsOf(index);
    if (rotations && groupIndex >= 0 && groupIndex < rotations.Count())
        return rotations.items()[static_cast<size_t>(groupIndex)];
    // A slot with no entry for the chosen group is therefore turned to zero angles rather than
    // left as it was.
    return Vector3::zero;
}

Vector3 CartoonGroupLight::GetDefaultRotation(int index) {
    return GetRotation(0, index);
}

Color CartoonGroupLight::GetDefaultColor(int index) {
    return CartoonLight::GetColor(index);
}

void CartoonGroupLight::ChangeCameraTrans(const Ref<Transform>& trans, bool followCamera) {
    if (_cameraTrans == trans)
        return;
    // Does not pick a group itself, unlike `set_cameraTrans`; the next late update does so and
    // eases any change instead of snapping.
    _cameraTrans = trans;
    if (followCamera)
        FollowCamera();
}

void CartoonGroupLight::FollowCamera() {
    if (!_cameraTrans || !_cachedTrans)
        return;
    // With the local position and angles zeroed after the reparenting, the light sits at the
    // camera's own position and orientation.
    _cachedTrans->SetParent(_cameraTrans, false);
    _cachedTrans->set_localPosition(Vector3::zero);
    _cachedTrans->set_localEulerAngles(Vector3::zero);
}

void CartoonGroupLight::StopRotationTweener(int index) {
    if (!rotationTweeners || index < 0 || index >= rotationTweeners.Count())
        return;
    // The entry is emptied before the kill, so a callback run by it already finds the slot free.
    Ref<Tween>& held = rotationTweeners.items()[static_cast<size_t>(index)];
    if (const Ref<Tween> tween = std::exchange(held, nullptr))
        tween->Kill(false);
}

void CartoonGroupLight::Awake() {
    CartoonLight::Awake();
    // Puts the angles in order before `Start` makes its choice from them.
    ReValidAngles();
}

void CartoonGroupLight::Start() {
    CartoonLight::Start();
    // Snaps, so that the light does not visibly swing into its first group.
    UpdateGroupLight(false, false);
}

void CartoonGroupLight::OnDestroy() {
    CartoonLight::OnDestroy();
    for (int p = 0, slots = toon::SlotCount(); p < slots; ++p)
        StopRotationTweener(p);
}

void CartoonGroupLight::OnEnable() {
    // A camera set beforehand is kept. With no main camera either, the calculated group stays -1
    // and no slot is turned until a camera is given.
    if (!_cameraTrans) {
        if (const Ref<Camera> main = Camera::main())
            _cameraTrans = &main->transform();
    }
    CartoonLight::OnEnable();
}

void CartoonGroupLight::OnDisable() {
    CartoonLight::OnDisable();
}

void CartoonGroupLight::LateUpdate() {
    // Runs each frame but returns early while the group is unchanged, so a tween in progress is
    // not restarted.
    UpdateGroupLight(true, false);
    CartoonLight::LateUpdate();
}

} // namespace Morvane
