#pragma once

#include <optional>

#include "engine/physics/internal/Convert.h"

class btCollisionShape;
class btConvexShape;

/// Exact tests between two shapes of `Geometry`.
namespace physics {

struct PlacedShape {
    btCollisionShape* shape = nullptr;
    btTransform pose = btTransform::getIdentity();
};

/// A convex shape on a straight way.
struct Sweep {
    const btConvexShape& shape;
    btTransform start;
    /// Of length 1.
    btVector3 direction;
    btScalar length;
    /// Added to the shape's radius.
    btScalar skin = 0;
    /// Whether it is stopped by something that it touches from the start and moves further into.
    bool blockedAtStart = false;
};

struct Impact {
    btScalar distance;
    btVector3 point;
    btVector3 normal;
};

/// Touching counts. Two triangle meshes never overlap.
bool Overlap(const PlacedShape& first, const PlacedShape& second);

std::optional<Impact> FirstImpact(const Sweep& sweep, const PlacedShape& target);

/// The move that takes a convex shape out of `obstacle`; zero when it is not in it.
btVector3 WayOut(const btConvexShape& shape, const btTransform& pose, const PlacedShape& obstacle);

} // namespace physics
