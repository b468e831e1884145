/*
 * Works out where a character's capsule ends up when it is asked to move, as a rise, then a
 * sideways slide, then a fall. `Slide` repeats `Advance`, a single sweep up to the first obstacle,
 * and turns the rest of the motion along what it hit. When the sideways part meets a wall,
 * `StepOver` tries the same way from a lifted position. Position, flags and touches gather in an
 * `Outcome`, and the scene itself is left alone.
 */
#include "engine/physics/internal/CharacterMover.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Physics.h"

namespace physics {
namespace {

constexpr int kMaxSlides = 4;
constexpr btScalar kNoMotion = 1e-7;

// Zero, negative and NaN settings all give 0.
btScalar Length(float setting) {
    return setting > 0.0f ? std::min(setting, kWorldLimit) : 0.0f;
}

btVector3 Level(const btVector3& vector) {
    return {vector.x(), 0, vector.z()};
}

} // namespace

// The limit is held as the y of a unit normal: 45 degrees gives about 0.7071, less 0.0001 so that
// rounding does not refuse a slope right at the limit. The capsule is kept by reference, so the
// proxy's shape must outlive the mover.
CharacterMover::CharacterMover(const CharacterController& settings, const Proxy& self)
    : m_settings(settings), m_self(self), m_capsule(static_cast<const btConvexShape&>(*self.shape())),
      m_skin(Length(settings.skinWidth)),
      m_flattestWall(btCos(btMin<btScalar>(Length(settings.slopeLimit), 89) * SIMD_RADS_PER_DEG) - 1e-4) {}

CharacterMover::Outcome CharacterMover::Move(const btVector3& motion) const {
    const btVector3& center = m_self.placed().pose.getOrigin();
    Outcome risen{m_settings.enableOverlapRecovery ? Freed(center) : center};
    Slide(risen, {0, btMax<btScalar>(motion.y(), 0), 0}, CollisionFlags::Above);

    const btVector3 sideways = Level(motion);
    // A copy, because `StepOver` must start again from before the sideways slide.
    Outcome outcome = risen;
    Slide(outcome, sideways, CollisionFlags::Sides);
    if (outcome.Touched(CollisionFlags::Sides)) {
        const std::optional<Outcome> stepped = StepOver(risen, sideways);
        // The step is taken only if it gets farther along the wanted way, and then replaces the
        // blocked try with its flags and touches. A side touch implies a sideways motion that is
        // not zero, so it can be normalised.
        if (stepped && (stepped->position - outcome.position).dot(sideways.normalized()) > 1e-5)
            outcome = *stepped;
    }
    Slide(outcome, {0, btMin<btScalar>(motion.y(), 0), 0}, CollisionFlags::Below);
    return outcome;
}

bool CharacterMover::Blocks(const Proxy& other) const {
    return !other.transform.IsChildOf(m_self.transform) &&
           !Physics::GetIgnoreLayerCollision(m_self.layer(), other.layer());
}

// Each solid pushes the capsule from where the one before left it, so their order matters. The box
// is that of the starting position and is not widened as the capsule moves.
btVector3 CharacterMover::Freed(btVector3 position) const {
    btDbvtVolume box;
    m_capsule.getAabb(PoseAt(position), box.tMins(), box.tMaxs());
    for (const Proxy* other : CollisionWorld::Get().SolidsNear(box)) {
        if (Blocks(*other))
            position += WayOut(m_capsule, PoseAt(position), other->placed());
    }
    return position;
}

/// Moves `position` straight on, up to the first thing in the way.
std::optional<ProxyImpact> CharacterMover::Advance(btVector3& position, const btVector3& motion) const {
    const btScalar length = motion.length();
    // Also keeps the division by the length below from meeting zero.
    if (length < kNoMotion)
        return std::nullopt;
    const Sweep sweep{m_capsule, PoseAt(position), motion / length, length, m_skin, true};
    const std::vector<ProxyImpact> impacts =
        CollisionWorld::Get().Cast(sweep, false, [this](const Proxy& other) { return Blocks(other); });
    // Impacts are sorted, so the first is the nearest. A motion of 3 that meets something at 1.2
    // moves by 1.2.
    position += impacts.empty() ? motion : sweep.direction * impacts[0].distance;
    return impacts.empty() ? std::nullopt : std::optional(impacts[0]);
}

void CharacterMover::Slide(Outcome& outcome, btVector3 motion, CollisionFlags side) const {
    const btVector3 intended = motion;
    // The limit ends a capsule's bouncing between the walls of a narrow corner.
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const std::optional<ProxyImpact> impact = Advance(outcome.position, motion);
        if (!impact)
            return;
        const btVector3 direction = motion.normalized();
        // Ground that rises gently counts as below, so walking up a slope reports no side touch
        // and tries no step.
        const bool onSlope = side == CollisionFlags::Sides && IsWalkable(impact->normal);
        outcome.flags |= static_cast<int>(onSlope ? CollisionFlags::Below : side);
        outcome.touches.push_back({*impact, direction});
        // Standing ends the fall here; going on would slide the character down every gentle slope.
        if (side == CollisionFlags::Below && CanStandOn(*impact))
            return;

        // What is too steep to walk on counts as an upright wall, or sliding along it would climb it.
        btVector3 normal = impact->normal;
        if (side == CollisionFlags::Sides && !onSlope && !Level(normal).fuzzyZero())
            normal = Level(normal).normalized();
        motion -= direction * impact->distance;
        // Takes away the part that runs into the surface. With motion (3, 0, 0), a hit after 1 and
        // the normal (-0.6, 0, 0.8), (2, 0, 0) is left and becomes (1.28, 0, 0.96).
        motion -= normal * normal.dot(motion);
        if (motion.dot(intended) <= 0)
            return;
    }
}

/// The same way, but lifted by the step offset and put down again; nothing when that ends on something too steep or
/// too high.
std::optional<CharacterMover::Outcome> CharacterMover::StepOver(Outcome outcome, const btVector3& sideways) const {
    const btScalar step = Length(m_settings.stepOffset);
    if (step == 0)
        return std::nullopt;
    const btScalar startHeight = outcome.position.y();
    Advance(outcome.position, {0, step, 0});
    // Measured, since a ceiling may cut the lift short: a step of 0.3 under a gap of 0.1 rises,
    // and later sinks, by 0.1.
    const btScalar lift = outcome.position.y() - startHeight;
    Slide(outcome, sideways, CollisionFlags::Sides);

    const std::optional<ProxyImpact> ground = Advance(outcome.position, {0, -lift, 0});
    if (!ground)
        return outcome;
    // `getHalfHeight` covers only the cylinder; Bullet keeps the radius of a capsule as its
    // margin.
    const btScalar halfHeight = static_cast<const btCapsuleShape&>(m_capsule).getHalfHeight() + m_capsule.getMargin();
    const btScalar feet = startHeight - halfHeight - m_skin;
    // The rounded underside can meet an edge above its lowest point, so the height of the contact
    // itself is checked against the step.
    if (ground->point.y() - feet > step + 1e-4 || !CanStandOn(*ground))
        return std::nullopt;
    outcome.flags |= static_cast<int>(CollisionFlags::Below);
    outcome.touches.push_back({*ground, {0, -1, 0}});
    return outcome;
}

/// On the edge of a step the contact is steep though the step is flat, so this looks at the surface just behind it.
bool CharacterMover::CanStandOn(const ProxyImpact& ground) const {
    if (IsWalkable(ground.normal))
        return true;
    const btSphereShape point(0);
    // The normal points towards the character, so going against it lands on the step. The probe
    // starts 0.05 above the contact and reaches 0.05 below it.
    const btVector3 above = ground.point - Level(ground.normal) * 0.01 + btVector3(0, 0.05, 0);
    const std::optional<Impact> surface = FirstImpact({point, PoseAt(above), {0, -1, 0}, 0.1}, ground.proxy->placed());
    return surface && IsWalkable(surface->normal);
}

} // namespace physics
