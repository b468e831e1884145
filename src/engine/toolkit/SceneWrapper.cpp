/*
 * Keeps scene objects in step with the widgets that stand for them. A wrapper is listed from
 * construction to destruction, and the stage's late update calls `SyncAll` after the widget tree
 * has been updated, so that `Sync` copies settled visibility and placement to the object. The
 * target is held weakly and read through `wrapTarget`, which leaves out destroyed objects.
 */
#include "engine/toolkit/SceneWrapper.h"

#include <algorithm>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/StageCamera.h"

namespace Toolkit {
namespace {

/// Every wrapper, from its construction to its destruction.
std::vector<SceneWrapper*>& Wrappers() {
    static std::vector<SceneWrapper*> wrappers;
    return wrappers;
}

void SetLayer(Transform& transform, int layer) {
    transform.gameObject().set_layer(layer);
    for (int i = 0; i < transform.childCount(); ++i)
        SetLayer(transform.GetChild(i), layer);
}

} // namespace

SceneWrapper::SceneWrapper() {
    set_name("SceneWrapper");
    set_touchable(false);
    Wrappers().push_back(this);
}

SceneWrapper::~SceneWrapper() {
    std::erase(Wrappers(), this);
}

SceneWrapper::SceneWrapper(const Ref<SceneObject>& target) : SceneWrapper() {
    SetWrapTarget(target, false);
}

Ref<SceneObject> SceneWrapper::wrapTarget() const {
    const Ref<SceneObject> target = m_target.Lock();
    return target && target->IsAlive() ? target : nullptr;
}

void SceneWrapper::SetWrapTarget(const Ref<SceneObject>& target, bool cloneMaterials) {
    m_target = target && target->IsAlive() ? target : nullptr;
    if (!wrapTarget())
        return;
    // An empty slot stays empty, so that the copies keep the places of the originals.
    if (cloneMaterials)
        for (const Ref<Renderer>& renderer : target->GetComponentsInChildren<Renderer>(true)) {
            std::vector<Ref<Material>> copies;
            for (const Ref<Material>& material : renderer->sharedMaterials())
                copies.push_back(material ? New<Material>(*material) : nullptr);
            renderer->set_sharedMaterials(copies);
        }
    // The layer is set before `Sync` can switch the object on.
    SetLayer(target->transform(), StageCamera::Layer);
    Sync();
}

void SceneWrapper::OnDisposing() {
    if (const Ref<SceneObject> target = wrapTarget())
        target->SetActive(false);
    m_target = nullptr;
}

void SceneWrapper::Sync() {
    const Ref<SceneObject> target = wrapTarget();
    if (!target)
        return;
    const bool shown = IsAlive() && onStage() && visibleInHierarchy();
    if (target->activeSelf() != shown)
        target->SetActive(shown);
    if (!shown)
        return;
    StageCamera::Ensure();
    // The stage camera sees stage pixels from the top left, y downward, as the stage's own drawing does.
    const float unitsPerPixel = StageCamera::unitsPerPixel();
    // Mapping two points one unit apart takes in the scale of the parents: if (0, 0) lands on
    // (100, 50) and (1, 0) on (102, 50), the object is scaled by 2 * `unitsPerPixel`.
    const Vector2 corner = LocalToGlobal(Vector2::zero);
    const Vector2 across = LocalToGlobal(Vector2(1, 0)) - corner;
    const float scale = across.magnitude() * unitsPerPixel;
    Transform& transform = target->transform();
    // On an 800 by 600 screen, the corner (100, 50) becomes (-300, 250) * `unitsPerPixel`.
    transform.set_position({(corner.x - static_cast<float>(Screen::width()) / 2) * unitsPerPixel,
                            (static_cast<float>(Screen::height()) / 2 - corner.y) * unitsPerPixel, 0.0f});
    transform.set_localScale({scale, scale, scale});
}

void SceneWrapper::SyncAll() {
    // Switching objects on or off can run code that adds or destroys wrappers, so the loop runs
    // over weak copies.
    std::vector<Weak<SceneWrapper>> live;
    for (SceneWrapper* wrapper : Wrappers())
        if (wrapper->IsAlive())
            live.emplace_back(Ref<SceneWrapper>(wrapper));
    for (const Weak<SceneWrapper>& weak : live)
        if (const Ref<SceneWrapper> wrapper = weak.Lock())
            wrapper->Sync();
}

} // namespace Toolkit
