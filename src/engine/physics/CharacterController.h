#pragma once

#include "engine/physics/Collider.h"

class CharacterController;

/// Bits that tell where a character was touched.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

/// One collider that a character ran into.
class ControllerColliderHit : public RefCounted {
public:
    READONLY Ref<CharacterController> controller;
    READONLY Ref<Collider> collider;
    READONLY Vector3 point;
    READONLY Vector3 normal;
    /// The direction of the move, and how far the character got along it.
    READONLY Vector3 moveDirection;
    READONLY float moveLength = 0.0f;

    /// Those of the collider that was hit.
    PROPERTY SceneObject& gameObject() const { return collider->gameObject(); }
    PROPERTY Transform& transform() const { return collider->transform(); }
    PROPERTY Ref<Rigidbody> rigidbody() const { return collider->attachedRigidbody(); }
};

/// A second base for a behaviour that wants to hear what the character controller of its object runs into.
/// Reports come at the end of `Move`.
class NATIVE_ONLY ControllerHitListener {
public:
    virtual void OnControllerColliderHit(ControllerColliderHit& hit) = 0;

protected:
    ~ControllerHitListener() = default;
};

/// An upright capsule that moves only when told to, sliding along solid colliders and stepping onto low ones.
class CharacterController : public Collider {
public:
    /// Degrees; it does not walk up anything steeper.
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    /// The gap that it keeps to other colliders.
    float skinWidth = 0.08f;
    /// A shorter move is ignored.
    float minMoveDistance = 0.001f;
    /// Whether a move first pushes the capsule out of what it is stuck in.
    bool enableOverlapRecovery = true;
    /// Those of the last move.
    READONLY CollisionFlags collisionFlags = CollisionFlags::None;
    READONLY Vector3 velocity;

    SERIALIZED PROPERTY Vector3 center() const { return m_center; }
    PROPERTY void set_center(Vector3 value) { Change(m_center, value); }
    SERIALIZED PROPERTY float radius() const { return m_radius; }
    PROPERTY void set_radius(float value) { Change(m_radius, value); }
    /// From tip to tip.
    SERIALIZED PROPERTY float height() const { return m_height; }
    PROPERTY void set_height(float value) { Change(m_height, value); }
    PROPERTY bool isGrounded() const;

    /// Moves by `motion` in world space, as far as it can. No gravity is added.
    CollisionFlags Move(Vector3 motion);

protected:
    physics::Geometry Describe(Vector3 scale) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
};
