/*
 * Keeps overlay cameras stacked on base cameras, edits layer masks, and wraps point conversions
 * and raycasts so that callers pass plain floats. Stack work starts from the list in a camera's
 * pipeline data, which the helpers hand out for base cameras alone, and a changed list is put back
 * in depth order. The closest-hit casts fill an array supplied by the caller, pick the smallest
 * distance among the entries just written and copy that hit into the caller's coordinates. No
 * state is kept here: it lives in the cameras, their pipeline data and the raycasters.
 */
#include "host/engineutil/engine/EngineUtil.h"

#include "core/Sort.h"
#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pointer/PhysicsRaycaster.h"
#include "engine/scene/Scene.h"
#include "host/engineutil/axes/Axes.h"

namespace {

using Cameras = List<Ref<Camera>>;

bool IsBase(Camera& camera) {
    return CameraPipelineData::GetPipelineData(camera).renderType == CameraRenderType::Base;
}

/// Absent for an overlay camera.
Cameras StackOf(Camera& camera) {
    return IsBase(camera) ? CameraPipelineData::GetPipelineData(camera).cameraStack : nullptr;
}

// Assigns the sorted items back into the same list, so a holder of that list sees the new order.
void SortStack(const Cameras& stack) {
    stack.items() = sorting::Sorted(stack.items(), &EngineUtil::CameraStackSort);
}

// The null test must come first, since the later tests dereference the camera. An inactive or
// disabled camera does not count, even when its stack holds the overlay.
bool RunsWithStacked(const Ref<Camera>& camera, const Ref<Camera>& overlay) {
    return camera && camera->isActiveAndEnabled() && EngineUtil::ContainsCameraStack(*camera, overlay);
}

// Only the low five bits of the layer count, which keeps the shift within 0 to 31: layer 3 gives
// 8, layer 35 also gives 8, and -1 gives bit 31. The unsigned 1 keeps a shift into the top bit
// well defined.
int LayerBit(int layer) {
    return static_cast<int>(1u << (layer & 31));
}

/// Null when the cast met nothing.
const RaycastHit* Nearest(const Array<RaycastHit>& hits, int count) {
    // `count` may be smaller than the array, and entries past it do not belong to this cast, so
    // the search stops there. The pointer leads into the array rather than to a copy, and of equal
    // distances the earlier entry wins.
    const auto first = hits.items().begin();
    return count > 0 ? &*std::ranges::min_element(first, first + count, {}, &RaycastHit::distance) : nullptr;
}

// With no hit the coordinates stay as they were, so the returned count is what tells a caller
// whether they were replaced.
int TakeNearestPoint(const Array<RaycastHit>& hits, int count, float& x, float& y, float& z) {
    if (const RaycastHit* hit = Nearest(hits, count))
        axes::Split(hit->point, x, y, z);
    return count;
}

} // namespace

bool EngineUtil::ContainsCameraStack(Camera& baseCamera, const Ref<Camera>& overlayCamera) {
    const Cameras stack = StackOf(baseCamera);
    return stack && stack.Contains(overlayCamera);
}

Ref<Camera> EngineUtil::GetActiveBaseCamera(const Ref<Camera>& overlayCamera) {
    if (!overlayCamera)
        return nullptr;
    const Ref<Camera> main = Camera::main();
    // A base camera, or the main camera itself, is its own answer, whether or not it is active.
    if (IsBase(*overlayCamera) || main == overlayCamera)
        return overlayCamera;
    // The main camera is asked first, so it wins when several base cameras stack the same overlay.
    // Among the others the first in `allCameras` order is taken.
    if (RunsWithStacked(main, overlayCamera))
        return main;
    for (const Ref<Camera>& camera : Camera::allCameras()) {
        if (RunsWithStacked(camera, overlayCamera))
            return camera;
    }
    return nullptr;
}

// Three-way result from two comparisons: depths 1 and 3 give 0 - 1 = -1, equal depths give 0. A
// null on either side also gives 0.
int EngineUtil::CameraStackSort(const Ref<Camera>& a, const Ref<Camera>& b) {
    return a && b ? (a->depth > b->depth) - (a->depth < b->depth) : 0;
}

void EngineUtil::AddCameraStack(Camera& mainCamera, Camera& addingCamera) {
    const Cameras stack = StackOf(mainCamera);
    // The checks come before the switch to overlay, so a camera that is not added keeps its render
    // type.
    if (!stack || stack.Contains(&addingCamera))
        return;
    ChangeToOverlay(addingCamera);
    stack.Add(&addingCamera);
    SortStack(stack);
}

// Sorts again only if something was removed. The removed camera keeps its render type;
// `ChangeToBase` is a separate call.
void EngineUtil::RemoveCameraStack(Camera& mainCamera, const Ref<Camera>& removeCamera) {
    if (const Cameras stack = StackOf(mainCamera); stack && stack.Remove(removeCamera))
        SortStack(stack);
}

void EngineUtil::RemoveCameraStackFromAllBaseCameras(const Cameras& yourCameras) {
    if (!yourCameras || yourCameras.IsEmpty())
        return;
    // The list may itself be one of the stacks.
    const Cameras removed = yourCameras.Copy();
    // Cameras on inactive objects are visited too. Overlay cameras also turn up here, but they
    // have no stack, so the removal does nothing for them.
    for (const Ref<SceneObject>& root : SceneManager::AllRoots()) {
        for (const Ref<Camera>& base : root->GetComponentsInChildren<Camera>(true)) {
            for (const Ref<Camera>& camera : removed) {
                if (camera && camera != base)
                    RemoveCameraStack(*base, camera);
            }
        }
    }
}

void EngineUtil::ChangeToBase(Camera& camera) {
    CameraPipelineData::GetPipelineData(camera).renderType = CameraRenderType::Base;
}

void EngineUtil::ChangeToOverlay(Camera& camera) {
    CameraPipelineData::GetPipelineData(camera).renderType = CameraRenderType::Overlay;
}

void EngineUtil::AllLayer(Camera& camera) {
    // -1 has all 32 bits set, one for each layer that `LayerBit` can name.
    camera.cullingMask = -1;
}

void EngineUtil::AddLayer(Camera& camera, int layer) {
    camera.cullingMask |= LayerBit(layer);
}

void EngineUtil::RemoveLayer(Camera& camera, int layer) {
    camera.cullingMask &= ~LayerBit(layer);
}

// Replaces the whole mask, unlike `RemoveLayer`: layer 0 gives ~1, that is -2, whatever was set
// before.
void EngineUtil::AllLayerExcept(Camera& camera, int layer) {
    camera.cullingMask = ~LayerBit(layer);
}

void EngineUtil::OnlyLayer(Camera& camera, int layer) {
    camera.cullingMask = LayerBit(layer);
}

void EngineUtil::AddPhysicsRaycasterEventMask(PhysicsRaycaster& physicsRaycaster, int layer) {
    physicsRaycaster.eventMask |= LayerBit(layer);
}

void EngineUtil::RemovePhysicsRaycasterEventMask(PhysicsRaycaster& physicsRaycaster, int layer) {
    physicsRaycaster.eventMask &= ~LayerBit(layer);
}

// The point is built and converted before `Split` writes, so the same three variables can carry
// the world point in and the screen point out.
void EngineUtil::WorldToScreenPointXYZ(Camera& camera, InOut<float> x, InOut<float> y, InOut<float> z, CameraEye eye) {
    axes::Split(camera.WorldToScreenPoint({x, y, z}, eye), x, y, z);
}

void EngineUtil::ScreenToWorldPointXYZ(Camera& camera, InOut<float> x, InOut<float> y, InOut<float> z, CameraEye eye) {
    axes::Split(camera.ScreenToWorldPoint({x, y, z}, eye), x, y, z);
}

void EngineUtil::WorldToViewportPointXYZ(Camera& camera, InOut<float> x, InOut<float> y, InOut<float> z,
                                         CameraEye eye) {
    axes::Split(camera.WorldToViewportPoint({x, y, z}, eye), x, y, z);
}

void EngineUtil::ViewportToWorldPointXYZ(Camera& camera, InOut<float> x, InOut<float> y, InOut<float> z,
                                         CameraEye eye) {
    axes::Split(camera.ViewportToWorldPoint({x, y, z}, eye), x, y, z);
}

bool EngineUtil::Raycast(Vector3 origin, Vector3 direction, float distance, int layerMask, Out<RaycastHit> hitInfo) {
    return Physics::Raycast(origin, direction, hitInfo, distance, layerMask);
}

bool EngineUtil::Raycast(Ray ray, Out<RaycastHit> hit, float maxDistance, int layerMask) {
    return Physics::Raycast(ray, hit, maxDistance, layerMask);
}

int EngineUtil::RaycastNonAlloc(float ox, float oy, float oz, float dx, float dy, float dz,
                                const Array<RaycastHit>& hits, float distance, int layerMask) {
    return Physics::RaycastNonAlloc({ox, oy, oz}, {dx, dy, dz}, hits, distance, layerMask);
}

// The origin doubles as the result: after a hit it holds the nearest hit point, so a caller that
// casts repeatedly from one place must set it again each time.
int EngineUtil::RaycastClosestNonAlloc(InOut<float> ox, InOut<float> oy, InOut<float> oz, float dx, float dy, float dz,
                                       const Array<RaycastHit>& hits, float distance, int layerMask) {
    const int count = Physics::RaycastNonAlloc({ox, oy, oz}, {dx, dy, dz}, hits, distance, layerMask);
    return TakeNearestPoint(hits, count, ox, oy, oz);
}

int EngineUtil::RaycastClosestNonAllocWithNormal(InOut<float> ox, InOut<float> oy, InOut<float> oz, InOut<float> dx,
                                                 InOut<float> dy, InOut<float> dz, const Array<RaycastHit>& hits,
                                                 float distance, int layerMask) {
    const int count = Physics::RaycastNonAlloc({ox, oy, oz}, {dx, dy, dz}, hits, distance, layerMask);
    // The cast is already done, so its direction can now be overwritten with the normal. The array
    // does not change between the two searches, so the normal and the point come from the same
    // hit.
    if (const RaycastHit* hit = Nearest(hits, count))
        axes::Split(hit->normal, dx, dy, dz);
    return TakeNearestPoint(hits, count, ox, oy, oz);
}

int EngineUtil::SphereCastNonAlloc(InOut<float> ox, InOut<float> oy, InOut<float> oz, float radius, float dirx,
                                   float diry, float dirz, const Array<RaycastHit>& hits, float distance,
                                   int layerMask) {
    const int count = Physics::SphereCastNonAlloc({ox, oy, oz}, radius, {dirx, diry, dirz}, hits, distance, layerMask);
    // What comes back is the hit's `point`, not the centre of the sphere.
    return TakeNearestPoint(hits, count, ox, oy, oz);
}

int EngineUtil::RaycastClosestNonAllocByScreen(Camera& camera, float sx, float sy, const Array<RaycastHit>& hits,
                                               float distance, int layerMask, Out<float> ox, Out<float> oy,
                                               Out<float> oz) {
    // A miss therefore yields (0, 0, 0). A real hit can lie there too, so test the returned count
    // and not the coordinates.
    ox = oy = oz = 0.0f;
    const Ray ray = camera.ScreenPointToRay({sx, sy, 0.0f});
    const int count = Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, distance, layerMask);
    return TakeNearestPoint(hits, count, ox, oy, oz);
}
