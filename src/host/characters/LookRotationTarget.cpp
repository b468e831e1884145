/*
 * Each update levels the target's position to the object's own height and eases the rotation
 * toward it.
 */
#include "host/characters/LookRotationTarget.h"

#include "engine/scene/Time.h"

void LookRotationTarget::SetLook(const Ref<Transform>& target) {
    targetTrans = target;
}

void LookRotationTarget::Update() {
    if (!targetTrans)
        return;
    Transform& own = transform();
    const Vector3 position = own.position();
    const Vector3 target = targetTrans->position();
    // The y part is 0, so a higher or lower target does not pitch the object.
    const Vector3 flat = Vector3(target.x, position.y, target.z) - position;
    const Quaternion desired = Quaternion::LookRotation(flat, own.up());
    own.set_rotation(Quaternion::Slerp(own.rotation(), desired, Time::deltaTime() * damp));
}
