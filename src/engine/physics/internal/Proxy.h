#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/Narrowphase.h"

namespace physics {

class Obstacle;

/// Finds a proxy again for as long as it exists.
struct ProxyId {
    /// Larger for a proxy that was made later, which gives reports their order.
    uint64_t serial = 0;
    size_t slot = 0;
};

/// A collider's presence in the `CollisionWorld`: its shape, where it last saw it, and its leaf in a tree of boxes.
class Proxy {
public:
    explicit Proxy(Collider& collider);
    ~Proxy();
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    /// A setting of the collider changed.
    void Invalidate();
    /// Catches up with the collider's settings and transform.
    void Sync();

    /// False while its shape or place is unusable. The other accessors are as of the last `Sync`.
    bool isPlaced() const { return m_leaf != nullptr; }
    bool isTrigger() const { return m_isTrigger; }
    const PlacedShape& placed() const { return m_placed; }
    const btDbvtVolume& box() const { return m_box; }
    const std::shared_ptr<btCollisionShape>& shape() const { return m_geometry.shape; }
    int layer() const { return object.layer(); }

    Collider& collider;
    SceneObject& object;
    Transform& transform;
    const ProxyId id;
    /// What rigid bodies collide with, where this is a solid that no moving body owns.
    std::unique_ptr<Obstacle> obstacle;

private:
    void Place();
    void LeaveTree();

    uint64_t m_seenVersion = 0;
    bool m_stale = true;
    bool m_isTrigger = false;
    btDbvtNode* m_leaf = nullptr;
    btDbvtVolume m_box;
    PlacedShape m_placed;
    Vector3 m_scale;
    Geometry m_geometry;
};

} // namespace physics
