#pragma once

#include <btBulletDynamicsCommon.h>
#include <map>
#include <unordered_map>

#include "engine/physics/internal/Body.h"

namespace physics {

/// A solid collider as something immovable in the simulation.
class Obstacle {
public:
    explicit Obstacle(const Proxy& proxy);
    ~Obstacle();

    /// False when the collider has another shape by now.
    bool Follow(const Proxy& proxy);

private:
    std::shared_ptr<btCollisionShape> m_shape;
    btCollisionObject m_object;
};

/// Moves the rigid bodies. The solver only runs while one of them has something solid to collide with.
class Dynamics {
public:
    static Dynamics& Get();

    void Add(Body& body);
    void Remove(Body& body);
    /// The body on the transform or on its nearest ancestor with one; null when there is none.
    Body* BodyAbove(const Transform& transform) const;

    void Step(float seconds);

    btDiscreteDynamicsWorld& solver() { return m_world; }

private:
    /// An object's user index is its layer, and its user pointer its scene object.
    struct LayerDispatcher final : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* first, const btCollisionObject* second) override;
    };

    Dynamics();

    void DistributeSolids();

    /// By instance id, which keeps the simulation repeatable.
    std::map<int, Body*> m_bodies;
    /// Of several on one object, only the first acts.
    std::unordered_map<const Transform*, std::vector<Body*>> m_bodiesOn;

    btDefaultCollisionConfiguration m_configuration;
    LayerDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_constraintSolver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_constraintSolver, &m_configuration};
};

} // namespace physics
