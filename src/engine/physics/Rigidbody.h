#pragma once

#include <memory>

#include "engine/scene/Transform.h"

namespace physics {
class Body;
}

/// Bits that hold a body still along or about world axes.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Moves its object in each physics step, with the solid colliders on and below it as its shape. Setting the
/// transform puts the body there.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms.
    float mass = 1.0f;
    /// The share of the speed that is lost in a second.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// A kinematic body moves only by its transform.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    NOT_SERIALIZED Vector3 velocity;
    /// Radians a second.
    NOT_SERIALIZED Vector3 angularVelocity;

    /// All three rotation bits of `constraints`.
    PROPERTY bool freezeRotation() const;
    PROPERTY void set_freezeRotation(bool value);

    /// Forces and accelerations act during the next physics step; the other two modes act at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

protected:
    void OnActivityChanged() override;
    void OnDestroying() override;

private:
    friend class physics::Body;

    std::unique_ptr<physics::Body> m_body;
    Vector3 m_acceleration;
};
