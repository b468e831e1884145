/*
 * Implements the object, layer, screen, animator and particle helpers of EngineUtil, mostly as
 * thin calls into the engine. The class keeps no state, so the helpers can be called in any order.
 * Overloads that take a component forward to its object, and the helpers for whole subtrees share
 * the two templates and functions above the class's methods. Where a parameter is a Ref, an absent
 * object generally gives a neutral result or no change; parameters passed by reference must exist.
 */
#include "host/engineutil/engine/EngineUtil.h"

#include "engine/animation/Animator.h"
#include "engine/http/WebRequest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Screen.h"

namespace {

void SetLayerOfTree(const Transform& root, int layer) {
    root.gameObject().set_layer(layer);
    // Walks the transforms rather than searching for components, so objects that are inactive or
    // hold nothing else are reached too.
    for (const Transform* child : root.children())
        SetLayerOfTree(*child, layer);
}

/// The modes are plain fields that each update reads, so setting the opposite mode first, to force a refresh, would
/// change nothing.
template <class T, class Mode>
void SetModeInChildren(const Ref<SceneObject>& root, Mode T::*field, Mode mode) {
    // An absent root is accepted and changes nothing.
    if (!root)
        return;
    // The argument true includes inactive objects. The member pointer lets one template set both
    // an animator's mode and a particle system's flag.
    for (const Ref<T>& component : root->GetComponentsInChildren<T>(true))
        *component.*field = mode;
}

} // namespace

bool EngineUtil::ObjIsNull(const Ref<Object>& obj) {
    return !obj;
}

int EngineUtil::GetIntByEnum(int value) {
    return value;
}

std::optional<int> EngineUtil::GetEnumByInt(int value, Type enumType) {
    // Only the type is checked, not whether the enumeration has a member with this value: 99 comes
    // back as 99 for any enumeration.
    return enumType->kind == TypeInfo::Kind::Enum ? std::optional(value) : std::nullopt;
}

Ref<BoxCollider> EngineUtil::ComCollider(SceneObject& go) {
    return go.GetOrAddComponent<BoxCollider>();
}

Ref<Component> EngineUtil::GetOrAddComponent(SceneObject& go, Type type) {
    const Ref<Component> component = go.GetComponent(type);
    return component ? component : go.AddComponent(type);
}

Ref<Component> EngineUtil::GetOrAddComponent(Component& component, Type type) {
    return GetOrAddComponent(component.gameObject(), type);
}

void EngineUtil::SetParentP0(Transform& tans, const Ref<Transform>& p) {
    tans.SetParent(p);
    // The reset has to follow SetParent, because a local position set earlier would be relative to
    // the old parent.
    tans.set_localPosition(Vector3::zero);
}

void EngineUtil::SetParentA0(Transform& tans, const Ref<Transform>& p) {
    tans.SetParent(p);
    tans.set_localRotation(Quaternion::identity);
}

void EngineUtil::SetParentAP0(Transform& tans, const Ref<Transform>& p) {
    tans.SetParent(p);
    tans.set_localPosition(Vector3::zero);
    tans.set_localRotation(Quaternion::identity);
}

bool EngineUtil::ReActive(SceneObject& gameObject) {
    // Read before the switching below, which would otherwise hide the earlier state. An object
    // that was inactive also ends up active, and the result is then false.
    const bool wasActive = gameObject.activeSelf();
    gameObject.SetActive(false);
    // Deactivation can run callbacks that destroy the object, so it is switched on again only if
    // it still exists.
    if (gameObject.IsAlive())
        gameObject.SetActive(true);
    return wasActive;
}

bool EngineUtil::ReActive(Component& component) {
    return ReActive(component.gameObject());
}

void EngineUtil::SetActive(Component& component, bool active) {
    component.gameObject().SetActive(active);
}

bool EngineUtil::IsActiveSelf(const Ref<Component>& component) {
    // Looks at the object's own flag, so the result can be true while an inactive parent keeps it
    // out of the scene.
    return component && component->gameObject().activeSelf();
}

void EngineUtil::SetAllLayer(SceneObject& gameObject, int layer) {
    SetLayerOfTree(gameObject.transform(), layer);
}

void EngineUtil::SetLayer(const Ref<Component>& component, int layer) {
    if (component)
        component->gameObject().set_layer(layer);
}

void EngineUtil::SetAllLayerWithComponent(SceneObject& gameObject, int layer, Type componentType,
                                          bool includeInactive) {
    // Changes only the objects that hold the component; their children keep their layers unless
    // they hold one too.
    for (const Ref<Component>& component : gameObject.GetComponentsInChildren(componentType, includeInactive))
        component->gameObject().set_layer(layer);
}

void EngineUtil::SetAllColliderLayer(SceneObject& gameObject, int layer, bool includeInactive) {
    SetAllLayerWithComponent(gameObject, layer, TypeOf<Collider>(), includeInactive);
}

int EngineUtil::LayerToMask(int layer) {
    return layer;
}

float EngineUtil::GetAspectRatio() {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    // Dividing the longer side by the shorter makes orientation irrelevant: 1920 x 1080 and 1080 x
    // 1920 both give about 1.78.
    return width > height ? width / height : height / width;
}

bool EngineUtil::IsPadResolution() {
    // Accepts ratios between about 1.283 and 1.383: 2048 x 1536 gives 1.333 and passes, while 1280
    // x 800 gives 1.6 and does not.
    return Mathf::Abs(GetAspectRatio() - 4.0f / 3.0f) < 0.05f;
}

float EngineUtil::GetCurStateLength(const Ref<Animator>& animator, int layerIndex) {
    return animator ? animator->GetCurrentAnimatorStateInfo(layerIndex).length : 0.0f;
}

// The hash must be that of the state's name alone, without its layer path. An absent animator
// gives false.
bool EngineUtil::IsCurrentState(const Ref<Animator>& animator, int layerIndex, int shotNameHash) {
    return animator && animator->GetCurrentAnimatorStateInfo(layerIndex).shortNameHash == shotNameHash;
}

void EngineUtil::SetAnimatorsUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled,
                                                  [[maybe_unused]] bool forceRefresh) {
    // Unscaled animators keep moving while the global time scale is 0, as in a pause.
    SetModeInChildren(goRoot, &Animator::updateMode,
                      unscaled ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal);
}

void EngineUtil::SetParticlesUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled,
                                                  [[maybe_unused]] bool forceRefresh) {
    SetModeInChildren(goRoot, &ParticleSystem::useUnscaledTime, unscaled);
}

void EngineUtil::SetEffectsUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled, bool forceRefresh) {
    // Both kinds are switched together so that an effect's animators and particles follow the same
    // clock.
    SetAnimatorsUpdateModeInChildren(goRoot, unscaled, forceRefresh);
    SetParticlesUpdateModeInChildren(goRoot, unscaled, forceRefresh);
}

void EngineUtil::SetSprite(ParticleSystem& ps, int index, const Ref<Sprite>& sprite) {
    ps.SetSprite(index, sprite);
}

Ref<Sprite> EngineUtil::GetSprite(ParticleSystem& ps, int index) {
    return ps.GetSprite(index);
}

bool EngineUtil::IsHttpOrNetworkError(WebRequest& request) {
    // Covers a reply with an HTTP error status as well as a request that failed on the network.
    return request.isHttpError() || request.isNetworkError();
}
