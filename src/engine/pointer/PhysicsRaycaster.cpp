/*
 * Finds the object under a screen point by casting a physics ray through each enabled raycaster's
 * camera, then picks one winner among their hits.
 */
#include "engine/pointer/PhysicsRaycaster.h"

#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"

namespace {

std::vector<Ref<PhysicsRaycaster>> g_enabled;

} // namespace

RaycastResult PhysicsRaycaster::Raycast(Vector2 screenPoint) const {
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera || !camera->pixelRect().Contains(screenPoint))
        return {};
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // The clip planes are measured along the camera's forward axis, so a slanted ray must run
    // further to reach the far one: with 100 between the planes and a dot product of 0.5, it gets
    // 200.
    const float reach =
        (camera->farClipPlane - camera->nearClipPlane) / Vector3::Dot(ray.direction, transform().forward());
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, reach, eventMask & camera->cullingMask))
        return {};
    return {&hit.collider->gameObject(), hit.distance, hit.point, hit.normal};
}

RaycastResult PhysicsRaycaster::RaycastScene(Vector2 screenPoint) {
    RaycastResult best;
    float bestDepth = 0.0f;
    for (const Ref<PhysicsRaycaster>& raycaster : g_enabled) {
        const RaycastResult result = raycaster->Raycast(screenPoint);
        if (!result.gameObject)
            continue;
        // A hit means that `Raycast` found a camera here.
        const float depth = raycaster->GetComponent<Camera>()->depth;
        // The higher camera depth wins even if its hit is further away; distance decides only
        // between equal depths, and a full tie keeps the raycaster enabled earlier.
        if (!best.gameObject || depth > bestDepth || (depth == bestDepth && result.distance < best.distance)) {
            best = result;
            bestDepth = depth;
        }
    }
    return best;
}

void PhysicsRaycaster::OnEnable() {
    g_enabled.emplace_back(this);
}

void PhysicsRaycaster::OnDisable() {
    std::erase(g_enabled, this);
}
