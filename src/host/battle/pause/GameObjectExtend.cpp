/*
 * Gives scripts null-tolerant access to the unscaled playback of one object, and moves a hierarchy
 * to another layer. The playback calls go through `OnComponent`, which looks on the object itself
 * and not below it, unlike the static functions of `BridgeBhvrUnScaleTime`.
 */
#include "host/battle/pause/GameObjectExtend.h"

namespace {

bool OnComponent(SceneObject& go, void (BridgeBhvrUnScaleTime::*operation)()) {
    const Ref<BridgeBhvrUnScaleTime> component = go.GetComponent<BridgeBhvrUnScaleTime>();
    if (!component)
        return false;
    (component.get()->*operation)();
    // True means that a component was found, not that its state changed: a second
    // `IgnorePauseStart` in a row still returns true.
    return true;
}

} // namespace

Ref<BridgeBhvrUnScaleTime> GameObjectExtend::AddUnscaleTimeScript(SceneObject& go) {
    const Ref<BridgeBhvrUnScaleTime> component = go.AddComponent<BridgeBhvrUnScaleTime>();
    // Gathers what is under the object at this moment; effects attached later are not driven
    // unless `InitCtrl` runs again.
    component->InitCtrl();
    return component;
}

Ref<BridgeBhvrUnScaleTime> GameObjectExtend::GetUnscaleTimeScript(SceneObject& go) {
    return go.GetComponent<BridgeBhvrUnScaleTime>();
}

bool GameObjectExtend::IgnorePauseStart(SceneObject& go) {
    return OnComponent(go, &BridgeBhvrUnScaleTime::IgnorePauseStart);
}

bool GameObjectExtend::IgnorePauseEnd(SceneObject& go) {
    return OnComponent(go, &BridgeBhvrUnScaleTime::IgnorePauseEnd);
}

bool GameObjectExtend::OnPlayerPause(SceneObject& go) {
    return OnComponent(go, &BridgeBhvrUnScaleTime::OnPlayerPause);
}

bool GameObjectExtend::OnPlayerReStart(SceneObject& go) {
    return OnComponent(go, &BridgeBhvrUnScaleTime::OnPlayerReStart);
}

void GameObjectExtend::ChangeLayer(SceneObject& go, int layer, bool includeInactive) {
    if (go.layer() == layer)
        return;
    // Set directly, so `includeInactive` decides only which descendants follow.
    go.set_layer(layer);
    for (const Ref<Transform>& child : go.GetComponentsInChildren<Transform>(includeInactive)) {
        if (child)
            child->gameObject().set_layer(layer);
    }
}
