/*
 * Swaps, destroys and queries the object held by a scene wrapper; replacing a target also destroys
 * the old one, so callers must not go on using it.
 */
#include "host/ui/extensions/UiExtension.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/toolkit/SceneWrapper.h"
#include "host/engineutil/engine/EngineUtil.h"
#include "host/scripthost/callbacks/Wrappers.h"

using namespace Toolkit;

bool UiExtension::ChangeWrapTarget(Toolkit::SceneWrapper& wrapper, const Ref<SceneObject>& target, bool cloneMaterial) {
    const Ref<SceneObject> old = wrapper.wrapTarget();
    // A target that is no longer alive counts as null, so passing one empties the wrapper.
    const Ref<SceneObject> next = target && target->IsAlive() ? target : nullptr;
    if (old == next)
        return false;
    // The wrapper gets its new target before the old one is destroyed. The equality check above
    // keeps a target that is set twice from being destroyed.
    wrapper.SetWrapTarget(next, cloneMaterial);
    if (old)
        Object::Destroy(old);
    return true;
}

void UiExtension::DestroyWrapTarget(Toolkit::SceneWrapper& wrapper, bool cloneMaterial) {
    ChangeWrapTarget(wrapper, nullptr, cloneMaterial);
}

Ref<Animator> UiExtension::GetWrapAnimator(Toolkit::SceneWrapper& wrapper) {
    const Ref<SceneObject> target = wrapper.wrapTarget();
    return target ? target->GetComponentInChildren<Animator>(true) : nullptr;
}

void UiExtension::SetWrapEffectUpdateModeInChildren(Toolkit::SceneWrapper& wrapper, bool unscaled, bool forceRefresh) {
    if (const Ref<SceneObject> target = wrapper.wrapTarget())
        EngineUtil::SetEffectsUpdateModeInChildren(target, unscaled, forceRefresh);
}
