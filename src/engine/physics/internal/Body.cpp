/*
 * Carries a `Rigidbody` through one physics step. Solid colliders are first gathered with
 * `Include`; `BeginStep` then applies forces and drag, rebuilds the compound shape if the pieces
 * changed, and hands the state to the solver; `EndStep` brings the result back to the settings and
 * the transform. Between steps the settings and the transform hold the true state, so whatever
 * changes them in the meantime takes effect. A body without pieces has no solver body and is moved
 * here directly.
 */
#include "engine/physics/internal/Body.h"

#include "engine/physics/Physics.h"
#include "engine/physics/internal/Dynamics.h"

namespace physics {
namespace {

constexpr float kMaxSpeed = 1e5f;
constexpr float kMaxSpin = 50.0f;

// A velocity that is NaN, or whose squared length overflows, becomes zero, since clamping could
// not give it a usable direction.
Vector3 Limited(Vector3 velocity, float limit) {
    return std::isfinite(velocity.sqrMagnitude()) ? Vector3::ClampMagnitude(velocity, limit) : Vector3::zero;
}

// A drag of 0.5 over 0.02 seconds keeps 0.99 of the speed. The clamp stops a large drag from
// reversing the motion: 100 over 0.02 seconds would give -1 and gives 0.
float DragFactor(float drag, float seconds) {
    return drag > 0.0f ? Mathf::Clamp01(1.0f - drag * seconds) : 1.0f;
}

} // namespace

// The tolerance spares a rebuild of the solver body in each step. The dot product is taken without
// its sign because a quaternion and its negative are the same rotation.
bool Body::Piece::operator==(const Piece& other) const {
    // Poses come from world transforms, so they carry rounding errors.
    return shape == other.shape && pose.getOrigin().distance2(other.pose.getOrigin()) < 1e-6 &&
           btFabs(pose.getRotation().dot(other.pose.getRotation())) > 1 - 1e-6;
}

Body::Body(Rigidbody& settings) : settings(settings), transform(settings.transform()) {
    Dynamics::Get().Add(*this);
}

// The solver holds a plain pointer to the body, so it has to let go before the members are freed.
Body::~Body() {
    if (m_solved)
        Dynamics::Get().solver().removeRigidBody(m_solved.get());
    Dynamics::Get().Remove(*this);
}

bool Body::IsFree() const {
    constexpr int kAll = static_cast<int>(RigidbodyConstraints::FreezeAll);
    return !settings.isKinematic && (static_cast<int>(settings.constraints) & kAll) != kAll;
}

// Stored relative to the body, so that moving the whole object leaves the pieces equal and causes
// no rebuild.
void Body::Include(const Proxy& solid) {
    if (solid.shape()->isConvex() && WithinWorld(transform.position()))
        m_included.push_back({solid.shape(), Pose().inverseTimes(solid.placed().pose)});
}

bool Body::BeginStep(float seconds) {
    // Comes before the hand-over, which copies the new velocities to the solver.
    Accelerate(seconds);
    if (m_included != m_pieces)
        Assemble();
    m_included.clear();
    if (m_solved)
        HandToSolver();
    return m_solved != nullptr;
}

bool Body::IsMoving() const {
    return IsFree() &&
           (m_solved || !settings.velocity.Equals(Vector3::zero) || !settings.angularVelocity.Equals(Vector3::zero));
}

void Body::EndStep(float seconds) {
    if (m_solved) {
        // The solver's body stands at the centre of mass; the offset back gives the pose of the
        // transform.
        const btTransform pose = m_solved->getWorldTransform() * PoseAt(-m_centerOfMass);
        settings.velocity = ToVector(m_solved->getLinearVelocity());
        settings.angularVelocity = ToVector(m_solved->getAngularVelocity());
        transform.SetPositionAndRotation(ToVector(pose.getOrigin()), ToQuaternion(pose.getRotation()));
        return;
    }
    const Vector3 spin = settings.angularVelocity;
    // Multiplied from the left, so the turn is about world axes. A spin of 2 radians a second
    // turns by 0.04 radians, about 2.3 degrees, in 0.02 seconds.
    const Quaternion turn = Quaternion::AngleAxis(spin.magnitude() * seconds * Mathf::Rad2Deg, spin);
    transform.SetPositionAndRotation(transform.position() + settings.velocity * seconds, turn * transform.rotation());
}

/// 1 for each axis that is not frozen, given the constraint of the x axis.
Vector3 Body::FreeAxes(RigidbodyConstraints xBit) const {
    const auto free = [&](int axis) {
        // The bits of the axes are neighbours: 2 shifted by one is 4, for y, and by two is 8, for
        // z. Rotation runs 16, 32, 64 likewise.
        return (static_cast<int>(settings.constraints) & (static_cast<int>(xBit) << axis)) ? 0.0f : 1.0f;
    };
    return {free(0), free(1), free(2)};
}

void Body::Accelerate(float seconds) {
    // Taken before the kinematic check, so that forces gathered earlier do not burst out when the
    // body is freed again.
    Vector3 acceleration = std::exchange(settings.m_acceleration, Vector3::zero);
    if (settings.isKinematic)
        return;
    if (settings.useGravity)
        acceleration += Physics::gravity;
    const Vector3 velocity = (settings.velocity + acceleration * seconds) * DragFactor(settings.drag, seconds);
    const Vector3 spin = settings.angularVelocity * DragFactor(settings.angularDrag, seconds);
    settings.velocity = Vector3::Scale(Limited(velocity, kMaxSpeed), FreeAxes(RigidbodyConstraints::FreezePositionX));
    settings.angularVelocity = Vector3::Scale(Limited(spin, kMaxSpin), FreeAxes(RigidbodyConstraints::FreezeRotationX));
}

void Body::Assemble() {
    // The solver body points to the shape, so it leaves the solver and goes before the shape does.
    if (m_solved)
        Dynamics::Get().solver().removeRigidBody(m_solved.get());
    m_solved.reset();
    m_shape.reset();
    m_pieces = m_included;
    if (m_pieces.empty())
        return;

    m_centerOfMass.setZero();
    // The plain mean of the pieces' origins, whatever their size: pieces at x 0 and 2 give 1, and
    // become children at -1 and 1.
    for (const Piece& piece : m_pieces)
        m_centerOfMass += piece.pose.getOrigin() / static_cast<btScalar>(m_pieces.size());
    m_shape = std::make_unique<btCompoundShape>(false);
    for (const Piece& piece : m_pieces)
        m_shape->addChildShape(PoseAt(-m_centerOfMass) * piece.pose, piece.shape.get());

    // A compound counts as its box, which would keep a ball from rolling as a ball does.
    const bool isBall = m_pieces.size() == 1 && m_pieces[0].shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    (isBall ? m_pieces[0].shape.get() : m_shape.get())->calculateLocalInertia(1, m_inertia);

    m_solved = std::make_unique<btRigidBody>(1, nullptr, m_shape.get(), m_inertia);
    m_solved->setActivationState(DISABLE_DEACTIVATION);
    m_solved->setFriction(kFriction);
    m_solved->setUserPointer(&settings.gameObject());
    // Before the body is added, so that it enters the solver with its real mass, pose and layer.
    HandToSolver();
    Dynamics::Get().solver().addRigidBody(m_solved.get());
}

void Body::HandToSolver() {
    const btScalar mass = Mass();
    m_solved->setMassProps(mass, m_inertia * mass);
    m_solved->setLinearFactor(ToBullet(FreeAxes(RigidbodyConstraints::FreezePositionX)));
    m_solved->setAngularFactor(ToBullet(FreeAxes(RigidbodyConstraints::FreezeRotationX)));
    m_solved->setLinearVelocity(ToBullet(settings.velocity));
    m_solved->setAngularVelocity(ToBullet(settings.angularVelocity));
    // Last of the physical state, because Bullet derives the world inertia from the mass
    // properties here.
    m_solved->setCenterOfMassTransform(Pose() * PoseAt(m_centerOfMass));
    m_solved->setUserIndex(settings.gameObject().layer());
}

} // namespace physics
