#include "engine/physics/internal/Dynamics.h"

#include "engine/physics/Physics.h"
#include "engine/physics/internal/CollisionWorld.h"

namespace physics {

Obstacle::Obstacle(const Proxy& proxy) : m_shape(proxy.shape()) {
    m_object.setCollisionShape(m_shape.get());
    m_object.setFriction(kFriction);
    m_object.setUserPointer(&proxy.object);
    Follow(proxy);
    Dynamics::Get().solver().addCollisionObject(&m_object);
}

Obstacle::~Obstacle() {
    Dynamics::Get().solver().removeCollisionObject(&m_object);
}

bool Obstacle::Follow(const Proxy& proxy) {
    m_object.setWorldTransform(proxy.placed().pose);
    m_object.setUserIndex(proxy.layer());
    return m_shape == proxy.shape();
}

bool Dynamics::LayerDispatcher::needsCollision(const btCollisionObject* first, const btCollisionObject* second) {
    return !Physics::GetIgnoreLayerCollision(first->getUserIndex(), second->getUserIndex()) &&
           btCollisionDispatcher::needsCollision(first, second);
}

Dynamics& Dynamics::Get() {
    // Never destroyed: bodies may outlive the other statics.
    static Dynamics& dynamics = *new Dynamics;
    return dynamics;
}

Dynamics::Dynamics() {
    // Each body adds gravity to its own velocity.
    m_world.setGravity({0, 0, 0});
}

void Dynamics::Add(Body& body) {
    m_bodies[body.settings.GetInstanceID()] = &body;
    m_bodiesOn[&body.transform].push_back(&body);
}

void Dynamics::Remove(Body& body) {
    m_bodies.erase(body.settings.GetInstanceID());
    std::vector<Body*>& neighbours = m_bodiesOn[&body.transform];
    std::erase(neighbours, &body);
    if (neighbours.empty())
        m_bodiesOn.erase(&body.transform);
}

Body* Dynamics::BodyAbove(const Transform& transform) const {
    for (const Transform* node = &transform; node; node = node->parent().get()) {
        if (const auto found = m_bodiesOn.find(node); found != m_bodiesOn.end())
            return found->second.front();
    }
    return nullptr;
}

void Dynamics::Step(float seconds) {
    if (m_bodies.empty())
        return;
    DistributeSolids();

    bool solving = false;
    for (const auto& [id, body] : m_bodies)
        solving |= body->BeginStep(seconds);
    if (solving)
        m_world.stepSimulation(seconds, 0);
    for (const auto& [id, body] : m_bodies) {
        if (body->IsMoving() && BodyAbove(body->transform) == body)
            body->EndStep(seconds);
    }
}

/// Gives each solid collider to the moving body that owns it, or makes it an obstacle.
void Dynamics::DistributeSolids() {
    CollisionWorld& world = CollisionWorld::Get();
    world.Sync();
    for (Proxy* proxy : world.slots()) {
        if (!proxy)
            continue;
        if (proxy->isTrigger() || !proxy->isPlaced()) {
            proxy->obstacle.reset();
        } else if (Body* body = BodyAbove(proxy->transform); body && body->IsFree()) {
            proxy->obstacle.reset();
            body->Include(*proxy);
        } else if (!proxy->obstacle || !proxy->obstacle->Follow(*proxy)) {
            proxy->obstacle = std::make_unique<Obstacle>(*proxy);
        }
    }
}

} // namespace physics
