#pragma once

#include "engine/physics/CharacterController.h"
#include "engine/physics/internal/CollisionWorld.h"

namespace physics {

/// Works out one move of a character's capsule, without changing the scene.
class CharacterMover {
public:
    struct Touch {
        ProxyImpact impact;
        btVector3 direction;
    };

    struct Outcome {
        /// Of the capsule's centre.
        btVector3 position;
        int flags = 0;
        std::vector<Touch> touches{};

        bool Touched(CollisionFlags side) const { return (flags & static_cast<int>(side)) != 0; }
    };

    /// `self` is the controller's proxy, placed and up to date.
    CharacterMover(const CharacterController& settings, const Proxy& self);

    Outcome Move(const btVector3& motion) const;

private:
    bool Blocks(const Proxy& other) const;
    btVector3 Freed(btVector3 position) const;
    std::optional<ProxyImpact> Advance(btVector3& position, const btVector3& motion) const;
    void Slide(Outcome& outcome, btVector3 motion, CollisionFlags side) const;
    std::optional<Outcome> StepOver(Outcome outcome, const btVector3& sideways) const;
    bool IsWalkable(const btVector3& normal) const { return normal.y() >= m_flattestWall; }
    bool CanStandOn(const ProxyImpact& ground) const;

    const CharacterController& m_settings;
    const Proxy& m_self;
    const btConvexShape& m_capsule;
    btScalar m_skin;
    /// The y of the steepest normal that can be walked on.
    btScalar m_flattestWall;
};

} // namespace physics
