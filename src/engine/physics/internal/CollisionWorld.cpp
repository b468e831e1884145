/*
 * Finds which colliders overlap, lie along a sweep or are near a box. Proxies sit in two
 * bounding-box trees, one for solids and one for triggers; a search first gathers candidates from
 * the trees, and casts and trigger overlaps then test the exact shapes. Each search starts with
 * `Sync`, so that it sees transforms as they are now. Results of casts and box searches are
 * sorted, because the order in a tree depends on its history.
 */
#include "engine/physics/internal/CollisionWorld.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics/Physics.h"

namespace physics {
namespace {

Proxy& ProxyOf(const btDbvtNode* leaf) {
    return *static_cast<Proxy*>(leaf->data);
}

struct LeafCollector final : btDbvt::ICollide {
    std::vector<Proxy*> proxies;

    using ICollide::Process;
    void Process(const btDbvtNode* leaf) override { proxies.push_back(&ProxyOf(leaf)); }
};

struct OverlapCollector final : btDbvt::ICollide {
    std::vector<CollisionWorld::Pair>& overlaps;

    explicit OverlapCollector(std::vector<CollisionWorld::Pair>& overlaps) : overlaps(overlaps) {}

    using ICollide::Process;
    void Process(const btDbvtNode* firstLeaf, const btDbvtNode* secondLeaf) override {
        Proxy& first = ProxyOf(firstLeaf);
        Proxy& second = ProxyOf(secondLeaf);
        // The box and the layers are cheap to compare and come before the exact test of the
        // shapes.
        if (Intersect(first.box(), second.box()) && !Physics::GetIgnoreLayerCollision(first.layer(), second.layer()) &&
            Overlap(first.placed(), second.placed()))
            overlaps.emplace_back(&first, &second);
    }
};

// Treats the sweep as a ray from the shape's centre and widens the tree's boxes by the extent of
// the shape instead. A sphere of radius 0.5 with a skin of 0.08 widens them by 0.5801 on each
// side.
void CollectAlong(const btDbvt& tree, const Sweep& sweep, LeafCollector& collector) {
    btVector3 low, high;
    sweep.shape.getAabb(btTransform(sweep.start.getBasis()), low, high);
    const btVector3 padding = btVector3(1, 1, 1) * (sweep.skin + 1e-4);

    btVector3 inverse(0, 0, 0);
    unsigned int signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        // A large finite number stands in for the inverse of zero, as an infinite one times zero
        // would give NaN in the box test.
        inverse[axis] = sweep.direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / sweep.direction[axis];
        signs[axis] = inverse[axis] < 0;
    }
    const btVector3& from = sweep.start.getOrigin();
    btNodeStack stack;
    tree.rayTestInternal(tree.m_root, from, from + sweep.direction * sweep.length, inverse, signs, sweep.length,
                         low - padding, high + padding, stack, collector);
}

} // namespace

CollisionWorld& CollisionWorld::Get() {
    // Never destroyed: colliders may outlive the other statics.
    static CollisionWorld& world = *new CollisionWorld;
    return world;
}

ProxyId CollisionWorld::Add(Proxy& proxy) {
    if (m_freeSlots.empty()) {
        m_freeSlots.push_back(m_slots.size());
        m_slots.push_back(nullptr);
    }
    const size_t slot = m_freeSlots.back();
    m_freeSlots.pop_back();
    m_slots[slot] = &proxy;
    Invalidate();
    // Slots are reused but serials keep rising, so a serial tells the order of adding.
    return {++m_lastSerial, slot};
}

void CollisionWorld::Remove(ProxyId id) {
    // Emptied rather than erased, so that the slots in other ids stay right; `Sync` skips empty
    // ones.
    m_slots[id.slot] = nullptr;
    m_freeSlots.push_back(id.slot);
}

void CollisionWorld::Sync() {
    // Stores the present count and compares the former one: after 41, a count of 42 syncs every
    // proxy, and the next call returns at once until a transform changes again.
    if (std::exchange(m_syncedAt, Transform::changeCount()) == Transform::changeCount())
        return;
    for (Proxy* proxy : m_slots) {
        if (proxy)
            proxy->Sync();
    }
}

void CollisionWorld::FindTriggerOverlaps(std::vector<Pair>& overlaps) {
    Sync();
    // Bullet rebalances a tree a little with each pass. Triggers get more passes as they grow in
    // number, 3 for 250 leaves, and solids just one.
    m_triggers.optimizeIncremental(1 + m_triggers.m_leaves / 100);
    m_solids.optimizeIncremental(1);

    overlaps.clear();
    OverlapCollector collector(overlaps);
    // Triggers are paired with each other and then with solids; two solids are not looked at here.
    m_triggers.collideTTpersistentStack(m_triggers.m_root, m_triggers.m_root, collector);
    m_triggers.collideTTpersistentStack(m_triggers.m_root, m_solids.m_root, collector);
}

std::vector<ProxyImpact> CollisionWorld::Cast(const Sweep& sweep, bool withTriggers, const Filter& accept) {
    std::vector<ProxyImpact> impacts;
    CastInto(sweep, withTriggers, accept, impacts);
    return impacts;
}

void CollisionWorld::CastInto(const Sweep& sweep, bool withTriggers, const Filter& accept,
                              std::vector<ProxyImpact>& impacts) {
    Sync();
    LeafCollector near;
    // Borrows the storage of the last cast, and the swap after the loop gives it back, so repeated
    // casts need not allocate it anew.
    near.proxies.swap(m_castLeaves);
    near.proxies.clear();
    CollectAlong(m_solids, sweep, near);
    if (withTriggers)
        CollectAlong(m_triggers, sweep, near);

    impacts.clear();
    for (Proxy* proxy : near.proxies) {
        // Asked before the exact cast, which costs more.
        if (!accept(*proxy))
            continue;
        if (const std::optional<Impact> impact = FirstImpact(sweep, proxy->placed()))
            impacts.push_back({*impact, proxy});
    }
    near.proxies.swap(m_castLeaves);
    std::sort(impacts.begin(), impacts.end(), [](const ProxyImpact& a, const ProxyImpact& b) {
        // At equal distances the collider added first wins, so the nearest hit does not depend on
        // the shape of the tree.
        return std::pair(a.distance, a.proxy->id.serial) < std::pair(b.distance, b.proxy->id.serial);
    });
}

std::vector<Proxy*> CollisionWorld::SolidsNear(const btDbvtVolume& box) {
    Sync();
    LeafCollector near;
    m_solids.collideTV(m_solids.m_root, box, near);
    // `CharacterMover` pushes the capsule out of these one after another, so a steady order gives
    // a steady result.
    std::sort(near.proxies.begin(), near.proxies.end(),
              [](const Proxy* a, const Proxy* b) { return a->id.serial < b->id.serial; });
    return near.proxies;
}

} // namespace physics
