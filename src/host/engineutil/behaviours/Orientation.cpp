/*
 * Sets a rotation on the object in each Update, so a turn made elsewhere lasts only until the next
 * one. The keepers store their transform in Awake, and Update relies on it.
 */
#include "host/engineutil/behaviours/Orientation.h"

#include "engine/scene/Time.h"

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    constexpr float kDegreesPerSecond = 100.0f;
    // The angle accumulates in the field and is not read back from the transform, where the same
    // rotation may have different Euler angles.
    angle.y += kDegreesPerSecond * Time::deltaTime();
    transform().set_eulerAngles(angle);
}

void ObjKeepForward::AddKeep(SceneObject& obj, float fwd_x, float fwd_y, float fwd_z) {
    const auto keeper = obj.GetOrAddComponent<ObjKeepForward>();
    keeper->fwd = {fwd_x, fwd_y, fwd_z};
    // Update prefers a target to fwd, so an earlier target must be cleared for the fixed direction
    // to count.
    keeper->m_tar = nullptr;
    obj.transform().set_forward(keeper->fwd);
}

void ObjKeepForward::AddKeepTar(SceneObject& obj, Transform& tar) {
    obj.GetOrAddComponent<ObjKeepForward>()->m_tar = &tar;
    obj.transform().set_forward(tar.position() - obj.transform().position());
}

void ObjKeepForward::RemoveKeep(SceneObject& obj) {
    DestroyImmediate(obj.GetComponent<ObjKeepForward>());
}

void ObjKeepForward::Awake() {
    _cachedTransform = &transform();
}

void ObjKeepForward::Update() {
    _cachedTransform->set_forward(m_tar ? m_tar->position() - _cachedTransform->position() : fwd);
}

void ObjKeepHorizontal::Awake() {
    _cachedTransform = &transform();
}

void ObjKeepHorizontal::Update() {
    // Without a parent the rotation is left as it is.
    if (const Ref<Transform> parent = _cachedTransform->parent())
        _cachedTransform->set_rotation(Quaternion::LookRotation(parent->forward(), keepAngle));
}

void ObjKeepUp::Awake() {
    _cachedTransform = &transform();
}

void ObjKeepUp::Update() {
    _cachedTransform->set_eulerAngles(keepAngle);
}
