/*
 * Finds each arm's bones by name ending at the start and gives the target child a helper object
 * that holds the source child's rest rotation. Late updates then copy the target's placement to
 * the source and blend the source child toward that helper, and destroying the component removes
 * the helpers.
 */
#include "host/characters/RoleAnimationRotationSync.h"

#include "host/engineutil/transform/TransformUtil.h"

void RoleAnimationRotationSync::Start() {
    Transform& root = transform();
    for (SyncData& data : _syncDataList.items()) {
        data.source = TransformUtil::FindChildEndsWith(root, data.sourceEnds, true, true);
        data.sourceChild = TransformUtil::FindChildEndsWith(root, data.sourceChildEnds, true, true);
        data.target = TransformUtil::FindChildEndsWith(root, data.targetEnds, true, true);
        data.targetChild = TransformUtil::FindChildEndsWith(root, data.targetChildEnds, true, true);
        if (data.targetAssist || !data.sourceChild || !data.targetChild)
            continue;
        Ref<SceneObject> assist = New<SceneObject>("assist");
        Transform& placed = assist->transform();
        placed.SetParent(data.targetChild, false);
        placed.set_localPosition(Vector3::zero);
        placed.set_localRotation(Quaternion::identity);
        placed.set_localScale(Vector3::one);
        // Set in world space after parenting, so the helper keeps the offset between the two bones
        // as found at the start and then follows the target child.
        placed.SetPositionAndRotation(data.sourceChild->position(), data.sourceChild->rotation());
        data.targetAssist = &placed;
    }
}

void RoleAnimationRotationSync::LateUpdate() {
    // Nothing below calls a script, so the list cannot change during the walk.
    for (const SyncData& data : _syncDataList.items()) {
        if (!data.source || !data.sourceChild || !data.target || !data.targetChild || !data.targetAssist)
            continue;
        const Quaternion q = data.target->rotation();
        data.source->SetPositionAndRotation(data.target->position(), q);
        // Comes after the source is placed, which would otherwise turn a child hanging below it
        // again.
        data.sourceChild->set_rotation(Quaternion::Lerp(q, data.targetAssist->rotation(), secondScale));
    }
}

void RoleAnimationRotationSync::OnDestroy() {
    for (const SyncData& data : _syncDataList.items())
        if (data.targetAssist)
            Object::Destroy(&data.targetAssist->gameObject());
}
