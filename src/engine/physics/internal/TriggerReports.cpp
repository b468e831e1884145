#include "engine/physics/internal/TriggerReports.h"

#include "core/Log.h"
#include "engine/physics/internal/Dynamics.h"

namespace physics {
namespace {

/// The object of the collider's rigid body, or else its own.
SceneObject& OwnerOf(const Proxy& proxy) {
    const Body* body = proxy.transform.parent() ? Dynamics::Get().BodyAbove(proxy.transform) : nullptr;
    return body ? body->transform.gameObject() : proxy.object;
}

} // namespace

void TriggerReports::Run() {
    FindPairs();
    auto last = m_lastPairs.begin();
    for (const Pair& pair : m_pairs) {
        while (last != m_lastPairs.end() && last->key() < pair.key())
            Deliver(*last++, &TriggerListener::OnTriggerExit);
        const bool stays = last != m_lastPairs.end() && last->key() == pair.key();
        if (stays)
            ++last;
        Deliver(pair, stays ? &TriggerListener::OnTriggerStay : &TriggerListener::OnTriggerEnter);
    }
    while (last != m_lastPairs.end())
        Deliver(*last++, &TriggerListener::OnTriggerExit);
}

void TriggerReports::FindPairs() {
    CollisionWorld& world = CollisionWorld::Get();
    world.FindTriggerOverlaps(m_overlaps);
    m_audiences.resize(world.slots().size());

    m_lastPairs.swap(m_pairs);
    m_pairs.clear();
    for (const auto& [a, b] : m_overlaps) {
        if (&OwnerOf(*a) != &OwnerOf(*b))
            m_pairs.push_back(a->id.serial < b->id.serial ? Pair{a->id, b->id} : Pair{b->id, a->id});
    }
    std::sort(m_pairs.begin(), m_pairs.end(), [](const Pair& a, const Pair& b) { return a.key() < b.key(); });
}

void TriggerReports::Deliver(const Pair& pair, Report report) {
    const Proxy* first = CollisionWorld::Get().Find(pair.first);
    const Proxy* second = CollisionWorld::Get().Find(pair.second);
    if (!first || !second)
        return;
    // A shot that switches itself off on a hit must still be reported to what it hit.
    const Ref<Collider> firstCollider = &first->collider;
    const Ref<Collider> secondCollider = &second->collider;
    const Ref<SceneObject> firstOwner = &OwnerOf(*first);
    const Ref<SceneObject> secondOwner = &OwnerOf(*second);
    Tell(m_audiences[pair.first.slot], firstCollider, firstOwner, secondCollider, report);
    Tell(m_audiences[pair.second.slot], secondCollider, secondOwner, firstCollider, report);
}

void TriggerReports::Tell(Audience& audience, const Ref<Collider>& receiver, const Ref<SceneObject>& owner,
                          const Ref<Collider>& other, Report report) {
    if (!receiver)
        return;
    const bool ownedElsewhere = owner != &receiver->gameObject();
    audience.own.Tell(receiver->gameObject(), other, report);
    if (ownedElsewhere && owner)
        audience.body.Tell(*owner, other, report);
}

void TriggerReports::Listeners::Tell(const SceneObject& object, const Ref<Collider>& other, Report report) {
    Refresh(object);
    for (const auto& [weak, listener] : m_found) {
        const Ref<Component> component = weak.Lock();
        if (component && other)
            logging::Guarded([&, listener = listener] { (listener->*report)(*other); });
    }
}

void TriggerReports::Listeners::Refresh(const SceneObject& object) {
    // Components are only ever appended, so the count and the last one tell the whole list.
    const std::vector<Ref<Component>>& components = object.components();
    const int lastId = components.back().get()->GetInstanceID();
    if (components.size() == m_componentCount && lastId == m_lastComponentId)
        return;
    m_componentCount = components.size();
    m_lastComponentId = lastId;
    m_found.clear();
    for (const Ref<Component>& component : components) {
        if (auto* listener = dynamic_cast<TriggerListener*>(component.get()))
            m_found.emplace_back(component, listener);
    }
}

} // namespace physics
