#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Proxy.h"

class btCompoundShape;
class btRigidBody;

namespace physics {

/// Of every surface; a contact has the product of both sides'.
inline constexpr btScalar kFriction = 0.75;

/// An active `Rigidbody` in the simulation. One without solid colliders flies freely and is unknown to the solver.
class Body {
public:
    explicit Body(Rigidbody& settings);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    /// False for one that is kinematic or wholly frozen.
    bool IsFree() const;
    /// Within what the solver can handle.
    float Mass() const { return settings.mass > 1e-7f ? std::min(settings.mass, 1e9f) : 1e-7f; }
    /// Makes a solid collider part of the body for the coming step.
    void Include(const Proxy& solid);

    /// Applies forces and drag. True when the solver has to move the body.
    bool BeginStep(float seconds);
    bool IsMoving() const;
    /// Moves the transform.
    void EndStep(float seconds);

    Rigidbody& settings;
    Transform& transform;

private:
    struct Piece {
        std::shared_ptr<btCollisionShape> shape;
        /// Relative to the body's transform.
        btTransform pose;

        bool operator==(const Piece& other) const;
    };

    btTransform Pose() const { return ToBullet(transform.position(), transform.rotation()); }
    Vector3 FreeAxes(RigidbodyConstraints xBit) const;
    void Accelerate(float seconds);
    void Assemble();
    void HandToSolver();

    std::vector<Piece> m_included;
    std::vector<Piece> m_pieces;
    /// Relative to the body's transform; the solver's body stands there.
    btVector3 m_centerOfMass{0, 0, 0};
    /// For a kilogram.
    btVector3 m_inertia{0, 0, 0};
    std::unique_ptr<btCompoundShape> m_shape;
    std::unique_ptr<btRigidBody> m_solved;
};

} // namespace physics
