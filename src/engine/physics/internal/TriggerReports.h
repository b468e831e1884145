#pragma once

#include "engine/physics/TriggerListener.h"
#include "engine/physics/internal/CollisionWorld.h"

namespace physics {

/// Compares the trigger overlaps of each step with those of the last, and tells the listeners on both sides.
/// Pairs are reported in the order in which their colliders were enabled.
class TriggerReports {
public:
    void Run();

private:
    using Report = void (TriggerListener::*)(Collider&);

    struct Pair {
        /// The older one.
        ProxyId first;
        ProxyId second;

        auto key() const { return std::pair(first.serial, second.serial); }
    };

    /// The listeners among the components of one object, which are looked for only when those change.
    class Listeners {
    public:
        void Tell(const SceneObject& object, const Ref<Collider>& other, Report report);

    private:
        void Refresh(const SceneObject& object);

        size_t m_componentCount = 0;
        int m_lastComponentId = 0;
        std::vector<std::pair<Weak<Component>, TriggerListener*>> m_found;
    };

    /// Those of a collider's own object, and of its rigid body's where that is another.
    struct Audience {
        Listeners own;
        Listeners body;
    };

    void FindPairs();
    void Deliver(const Pair& pair, Report report);
    static void Tell(Audience& audience, const Ref<Collider>& receiver, const Ref<SceneObject>& owner,
                     const Ref<Collider>& other, Report report);

    std::vector<CollisionWorld::Pair> m_overlaps;
    /// Sorted by key.
    std::vector<Pair> m_pairs;
    std::vector<Pair> m_lastPairs;
    /// By proxy slot.
    std::vector<Audience> m_audiences;
};

} // namespace physics
