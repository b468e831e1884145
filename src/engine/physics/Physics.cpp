/*
 * Runs the physics step and answers ray and sphere casts. A ray is cast as a sphere of radius
 * zero, so the queries all end in the `CastSphere` that fills a list of impacts: it checks the
 * input, builds a sweep and lets `CollisionWorld` find and sort what lies along it. The callers
 * then turn impacts into `RaycastHit`s, nearest first. The table of ignored layers plays no part
 * in casts, which filter by their own mask; trigger overlaps and character moves consult it
 * through `GetIgnoreLayerCollision`.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <array>

#include "engine/physics/internal/CollisionReports.h"
#include "engine/physics/internal/Dynamics.h"
#include "engine/physics/internal/TriggerReports.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace {

using namespace physics;

/// For each layer, a bit for each layer that it ignores.
std::array<uint32_t, 32> ignoredLayers{};

// The reporters are static because a contact counts as new only by comparison with the step
// before. The simulation goes first, since the collision report reads the contacts that the solver
// has just left behind.
void Step() {
    static TriggerReports reports;
    static CollisionReports collisions;
    Dynamics::Get().Step(Time::fixedDeltaTime());
    reports.Run();
    collisions.Run();
}

const frame::System kStep(frame::Phase::Physics, "physics", &Step);

// The range keeps the index inside the 32 rows of the table and the shift below 32, beyond which
// shifting a 32-bit value is undefined.
size_t CheckLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw RangeError("a layer must lie between 0 and 31");
    return static_cast<size_t>(layer);
}

/// A ray is a sphere without a radius. Writes into `impacts`, reusing its storage.
void CastSphere(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                QueryTriggerInteraction triggers, std::vector<ProxyImpact>& impacts) {
    // Cleared before the checks, so that a refused cast leaves no hits of an earlier one in a
    // reused list.
    impacts.clear();
    const btScalar directionLength = ToBullet(direction).length();
    // Comparisons with NaN are false, so a NaN radius, distance or direction is refused here too.
    // An infinite distance passes and is cut down below.
    const bool usable = WithinWorld(origin) && radius >= 0.0f && radius <= kWorldLimit && maxDistance >= 0.0f &&
                        directionLength > 0 && std::isfinite(directionLength);
    if (!usable)
        return;

    const btSphereShape sphere(radius);
    // With a direction of length one, distances along the sweep are world units: (0, 0, 2) becomes
    // (0, 0, 1). The cap turns the default infinite distance into a finite length, which the end
    // point of the sweep needs.
    const Sweep sweep{sphere, PoseAt(ToBullet(origin)), ToBullet(direction) / directionLength,
                      std::min(maxDistance, 4.0f * kWorldLimit)};
    const bool withTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                  ? Physics::queriesHitTriggers
                                  : triggers != QueryTriggerInteraction::Ignore;
    const auto inMask = [&](const Proxy& proxy) {
        // Unsigned, so that shifting a negative mask brings in zeros. With the default mask, ~4,
        // layer 2 yields 0 and is skipped, while layer 3 yields 1.
        return (static_cast<uint32_t>(layerMask) >> proxy.layer() & 1) != 0;
    };
    CollisionWorld::Get().CastInto(sweep, withTriggers, inMask, impacts);
}

RaycastHit HitOf(const ProxyImpact& impact) {
    return {&impact.proxy->collider, ToVector(impact.point), ToVector(impact.normal),
            static_cast<float>(impact.distance)};
}

std::vector<RaycastHit> CastSphere(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction triggers) {
    std::vector<ProxyImpact> impacts;
    CastSphere(origin, radius, direction, maxDistance, layerMask, triggers, impacts);
    std::vector<RaycastHit> hits;
    for (const ProxyImpact& impact : impacts)
        hits.push_back(HitOf(impact));
    return hits;
}

} // namespace

Ref<Transform> RaycastHit::transform() const {
    // A miss leaves `collider` empty, so there is nothing to ask for a body.
    if (!collider)
        return nullptr;
    const Ref<Rigidbody> body = collider->attachedRigidbody();
    return body ? &body->transform() : &collider->transform();
}

// Writes the bit both ways, so that the getter may read just one row: layers 3 and 5 set bit 5 of
// row 3 and bit 3 of row 5. Both layers are checked before the first write, so a bad one throws
// with the table unchanged.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    const auto set = [ignore](size_t row, size_t column) {
        ignoredLayers[row] = (ignoredLayers[row] & ~(1u << column)) | (ignore ? 1u << column : 0u);
    };
    set(CheckLayer(layer1), CheckLayer(layer2));
    set(CheckLayer(layer2), CheckLayer(layer1));
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return (ignoredLayers[CheckLayer(layer1)] >> CheckLayer(layer2) & 1) != 0;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, Out<RaycastHit> hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return SphereCast(origin, 0.0f, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Ray ray, Out<RaycastHit> hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

Array<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Array<RaycastHit>(CastSphere(ray.origin, 0.0f, ray.direction, maxDistance, layerMask, triggers));
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, const Array<RaycastHit>& results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    return SphereCastNonAlloc(origin, 0.0f, direction, results, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, Out<RaycastHit> hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits = CastSphere(origin, radius, direction, maxDistance, layerMask, triggers);
    // Assigned on a miss as well, so the caller does not keep an old hit.
    hit = hits.empty() ? RaycastHit() : hits.front();
    return !hits.empty();
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, const Array<RaycastHit>& results,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Kept from call to call, so that a cast into a buffer allocates nothing once it has warmed up.
    thread_local std::vector<ProxyImpact> impacts;
    CastSphere(origin, radius, direction, maxDistance, layerMask, triggers, impacts);
    std::vector<RaycastHit>& slots = results.items();
    // Impacts come nearest first, so a short buffer drops the farthest: five impacts and three
    // slots give the nearest three. Slots past the returned count keep their old contents.
    const size_t count = std::min(impacts.size(), slots.size());
    for (size_t index = 0; index < count; ++index)
        slots[index] = HitOf(impacts[index]);
    return static_cast<int>(count);
}

Array<RaycastHit> Physics::CreateHitBuffer(int length) {
    return Array<RaycastHit>::OfLength(length);
}
