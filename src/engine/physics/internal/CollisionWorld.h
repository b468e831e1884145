#pragma once

#include <vector>

#include "engine/physics/internal/Proxy.h"

namespace physics {

struct ProxyImpact : Impact {
    Proxy* proxy;
};

/// The enabled colliders, in one tree of boxes for the triggers and one for the solids.
class CollisionWorld {
public:
    using Filter = std::function<bool(const Proxy&)>;
    using Pair = std::pair<Proxy*, Proxy*>;

    static CollisionWorld& Get();

    ProxyId Add(Proxy& proxy);
    void Remove(ProxyId id);
    /// Null once the proxy is gone.
    Proxy* Find(ProxyId id) const {
        Proxy* proxy = m_slots[id.slot];
        return proxy && proxy->id.serial == id.serial ? proxy : nullptr;
    }
    /// Some are null.
    const std::vector<Proxy*>& slots() const { return m_slots; }
    btDbvt& Tree(bool triggers) { return triggers ? m_triggers : m_solids; }

    void Invalidate() { m_syncedAt = 0; }
    /// Brings every proxy up to date. The searches below do so first.
    void Sync();

    /// The overlaps in which at least one side is a trigger, in no particular order.
    void FindTriggerOverlaps(std::vector<Pair>& overlaps);
    /// An impact for each collider on the way, nearest first.
    std::vector<ProxyImpact> Cast(const Sweep& sweep, bool withTriggers, const Filter& accept);
    /// The same into `impacts`, whose storage it reuses, as it does its own: a cast that the buffers fit allocates
    /// nothing.
    void CastInto(const Sweep& sweep, bool withTriggers, const Filter& accept, std::vector<ProxyImpact>& impacts);
    /// The solids whose boxes meet `box`, oldest first.
    std::vector<Proxy*> SolidsNear(const btDbvtVolume& box);

private:
    /// What a cast met, kept from cast to cast.
    std::vector<Proxy*> m_castLeaves;
    std::vector<Proxy*> m_slots;
    std::vector<size_t> m_freeSlots;
    uint64_t m_lastSerial = 0;
    uint64_t m_syncedAt = 0;
    btDbvt m_triggers;
    btDbvt m_solids;
};

} // namespace physics
