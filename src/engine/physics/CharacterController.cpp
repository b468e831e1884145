/*
 * Moves a character's capsule on request and tells listeners what it touched. `Move` brings the
 * proxy up to date, lets `CharacterMover` work out the path, and applies the resulting
 * displacement to the transform. Flags and velocity are stored before the hits are reported, so
 * listeners already see the outcome of the move.
 */
#include "engine/physics/CharacterController.h"

#include "core/Log.h"
#include "engine/physics/internal/CharacterMover.h"
#include "engine/scene/Time.h"

namespace {

Ref<ControllerColliderHit> MakeHit(CharacterController& controller, const physics::CharacterMover::Touch& touch) {
    const Ref<ControllerColliderHit> hit = New<ControllerColliderHit>();
    hit->controller = &controller;
    hit->collider = &touch.impact.proxy->collider;
    hit->point = physics::ToVector(touch.impact.point);
    hit->normal = physics::ToVector(touch.impact.normal);
    hit->moveDirection = physics::ToVector(touch.direction);
    hit->moveLength = static_cast<float>(touch.impact.distance);
    return hit;
}

void Report(const SceneObject& object, const std::vector<Ref<ControllerColliderHit>>& hits) {
    // A copy of the list, so the loop stays valid if a listener adds or removes components.
    const std::vector<Ref<Component>> components = object.components();
    for (const Ref<Component>& component : components) {
        // Casts across to the listener base, which is not itself a component; the result is null
        // for components that do not listen.
        auto* listener = dynamic_cast<ControllerHitListener*>(component.get());
        for (const Ref<ControllerColliderHit>& hit : hits) {
            if (listener && component && hit->collider)
                logging::Guarded([&] { listener->OnControllerColliderHit(*hit); });
        }
    }
}

} // namespace

bool CharacterController::isGrounded() const {
    return (static_cast<int>(collisionFlags) & static_cast<int>(CollisionFlags::Below)) != 0;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!physics::WithinWorld(motion))
        throw ArgumentError("CharacterController.Move: the motion is not finite or leaves the world");
    // Takes in changes made since the last sync, so that the move starts from the present pose.
    if (proxy())
        proxy()->Sync();
    if (!proxy() || !proxy()->isPlaced()) {
        logging::Warning("CharacterController.Move: the controller of \"" + name() + "\" is not in the world");
        return CollisionFlags::None;
    }
    // A move too short to carry out leaves the velocity at zero but returns the earlier flags, so
    // `isGrounded` does not change.
    velocity = Vector3::zero;
    if (motion.magnitude() < minMoveDistance)
        return collisionFlags;

    const btVector3 start = proxy()->placed().pose.getOrigin();
    const auto outcome = physics::CharacterMover(*this, *proxy()).Move(physics::ToBullet(motion));
    // Only the displacement is applied, because the capsule's origin need not be the object's
    // position.
    const Vector3 moved = physics::ToVector(outcome.position - start);
    transform().set_position(transform().position() + moved);
    collisionFlags = static_cast<CollisionFlags>(outcome.flags);
    // With no time passing the velocity stays zero instead of dividing by zero. Moving 0.1 in 0.02
    // seconds gives 5.
    if (Time::deltaTime() > 0.0f)
        velocity = moved / Time::deltaTime();

    std::vector<Ref<ControllerColliderHit>> hits;
    for (const physics::CharacterMover::Touch& touch : outcome.touches)
        hits.push_back(MakeHit(*this, touch));
    if (!hits.empty())
        Report(gameObject(), hits);
    // Taken from this move's outcome, since a listener that calls `Move` again would overwrite the
    // member.
    return static_cast<CollisionFlags>(outcome.flags);
}

physics::Geometry CharacterController::Describe(Vector3 scale) const {
    physics::Geometry capsule = physics::Geometry::Capsule(m_center, m_radius, m_height, 1, scale);
    capsule.upright = true;
    return capsule;
}
