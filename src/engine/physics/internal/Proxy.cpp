#include "engine/physics/internal/Proxy.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/internal/CollisionWorld.h"
#include "engine/physics/internal/Dynamics.h"

namespace physics {
namespace {

/// A leaf is this much larger than its shape, and reaches ahead by this many of its last moves, so that most moves
/// leave the tree alone.
constexpr btScalar kLeafMargin = 0.05;
constexpr btScalar kMovesAhead = 4;

/// Turning an object changes its world scale by rounding errors, which are no reason for a new shape.
bool SameScale(Vector3 first, Vector3 second) {
    const auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fabs(a); };
    return same(first.x, second.x) && same(first.y, second.y) && same(first.z, second.z);
}

} // namespace

Proxy::Proxy(Collider& collider)
    : collider(collider), object(collider.gameObject()), transform(collider.transform()),
      id(CollisionWorld::Get().Add(*this)) {}

Proxy::~Proxy() {
    LeaveTree();
    CollisionWorld::Get().Remove(id);
}

void Proxy::Invalidate() {
    m_stale = true;
    CollisionWorld::Get().Invalidate();
}

void Proxy::Sync() {
    const uint64_t version = transform.worldVersion();
    if (version == m_seenVersion && !m_stale)
        return;
    m_seenVersion = version;

    const Vector3 scale = transform.lossyScale();
    if (m_stale || !SameScale(scale, m_scale)) {
        LeaveTree();
        m_stale = false;
        m_scale = scale;
        m_isTrigger = collider.isTrigger();
        m_geometry = collider.Describe(scale);
        m_placed.shape = m_geometry.shape.get();
    }
    Place();
}

void Proxy::Place() {
    const Vector3 center = transform.TransformPoint(m_geometry.center);
    if (!m_placed.shape || !WithinWorld(center)) {
        LeaveTree();
        return;
    }
    const btVector3 moved = ToBullet(center) - m_placed.pose.getOrigin();
    m_placed.pose = ToBullet(center, m_geometry.upright ? Quaternion::identity : transform.rotation());
    m_placed.shape->getAabb(m_placed.pose, m_box.tMins(), m_box.tMaxs());

    btDbvt& tree = CollisionWorld::Get().Tree(m_isTrigger);
    btDbvtVolume leafBox = m_box;
    if (!m_leaf)
        m_leaf = tree.insert(leafBox, this);
    else if (Intersect(m_leaf->volume, m_box))
        tree.update(m_leaf, leafBox, moved * kMovesAhead, kLeafMargin);
    else
        tree.update(m_leaf, leafBox);
}

void Proxy::LeaveTree() {
    if (m_leaf)
        CollisionWorld::Get().Tree(m_isTrigger).remove(std::exchange(m_leaf, nullptr));
}

} // namespace physics
