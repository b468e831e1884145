/*
 * Looks up the script's two trigger functions on binding, drops them on unbinding, and forwards a
 * trigger event only when the other collider's layer is in the mask.
 */
#include "host/characters/ColliderClipTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

void ColliderClipTrigger::OnBind() {
    BridgeBhvrBase::OnBind();
    onTriggerEnter = FindFunction("OnTriggerEnter");
    onTriggerExit = FindFunction("OnTriggerExit");
}

void ColliderClipTrigger::OnUnbind() {
    BridgeBhvrBase::OnUnbind();
    onTriggerEnter = onTriggerExit = nullptr;
}

void ColliderClipTrigger::OnTriggerEnter(Collider& other) {
    if (IsReported(other))
        Forward(onTriggerEnter, other);
}

void ColliderClipTrigger::OnTriggerExit(Collider& other) {
    if (IsReported(other))
        Forward(onTriggerExit, other);
}

bool ColliderClipTrigger::IsReported(const Collider& other) const {
    const int layer = other.gameObject().layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(cullingMask) >> layer & 1u) != 0;
}
