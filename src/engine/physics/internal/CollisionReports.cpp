/*
 * Finds the pairs of objects that touch after a step by reading the solver's contact manifolds,
 * and compares them with the pairs of the step before. Both sides of a new pair are told, but only
 * after the reading is done, so listeners cannot disturb the loop over the manifolds.
 */
#include "engine/physics/internal/CollisionReports.h"

#include "core/Log.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/internal/Dynamics.h"

namespace physics {
namespace {

void Tell(const Ref<SceneObject>& receiver, const Ref<SceneObject>& other) {
    if (!receiver)
        return;
    // Works on a copy, as a listener may add or remove components.
    for (const Ref<Component>& component : std::vector(receiver->components())) {
        auto* listener = dynamic_cast<CollisionListener*>(component.get());
        if (listener && component && other)
            logging::Guarded([&] { listener->OnCollisionEnter(*other); });
    }
}

} // namespace

void CollisionReports::Run() {
    const auto before = std::exchange(m_touching, {});
    std::map<std::pair<int, int>, std::pair<Ref<SceneObject>, Ref<SceneObject>>> begun;
    btDispatcher& dispatcher = *Dynamics::Get().solver().getDispatcher();
    for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
        // Bullet keeps a manifold for bodies that are merely near each other.
        if (manifold.getNumContacts() == 0)
            continue;
        auto* first = static_cast<SceneObject*>(manifold.getBody0()->getUserPointer());
        auto* second = static_cast<SceneObject*>(manifold.getBody1()->getUserPointer());
        // Ordered, so that ids 7 and 3 give the same key, (3, 7), whichever body comes first.
        if (first->GetInstanceID() > second->GetInstanceID())
            std::swap(first, second);
        const std::pair ids(first->GetInstanceID(), second->GetInstanceID());
        m_touching.insert(ids);
        if (!before.contains(ids))
            begun.try_emplace(ids, first, second);
    }
    for (const auto& [ids, objects] : begun) {
        Tell(objects.first, objects.second);
        Tell(objects.second, objects.first);
    }
}

} // namespace physics
