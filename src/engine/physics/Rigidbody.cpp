/*
 * Holds a body's settings and velocities, and keeps its simulated counterpart, `m_body`, alive
 * just while the object is active. `AddForce` changes the velocity at once or gathers an
 * acceleration that `Body` takes up in its next step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/internal/Body.h"

namespace {

constexpr int kRotationBits = static_cast<int>(RigidbodyConstraints::FreezeRotation);

} // namespace

// Defined here because destroying `m_body` needs the complete `Body`, which the header only
// declares.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

bool Rigidbody::freezeRotation() const {
    return (static_cast<int>(constraints) & kRotationBits) == kRotationBits;
}

void Rigidbody::set_freezeRotation(bool value) {
    const int others = static_cast<int>(constraints) & ~kRotationBits;
    constraints = static_cast<RigidbodyConstraints>(value ? others | kRotationBits : others);
}

// With a mass of 2, a force of 10 adds 5 as an `Impulse` and 10 as a `VelocityChange`.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!m_body || isKinematic)
        return;
    const bool ignoresMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    (atOnce ? velocity : m_acceleration) += ignoresMass ? force : force / m_body->Mass();
}

void Rigidbody::OnActivityChanged() {
    if (IsBeingDestroyed() || !gameObject().activeInHierarchy())
        m_body.reset();
    else if (!m_body)
        m_body = std::make_unique<physics::Body>(*this);
}

void Rigidbody::OnDestroying() {
    m_body.reset();
    Component::OnDestroying();
}
