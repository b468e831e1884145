#pragma once

#include <memory>
#include <span>

#include "engine/math/Vector3.h"

class btCollisionShape;

namespace physics {

/// A shape in world units, about a centre in its object's local space. Sizes that are not finite or lie beyond the
/// world's limit give one without a shape.
struct Geometry {
    /// Convex, or a `btBvhTriangleMeshShape`. A sphere's or capsule's margin is its radius; the others have none.
    std::shared_ptr<btCollisionShape> shape;
    Vector3 center;
    /// Whether it ignores the rotation of its object.
    bool upright = false;

    static Geometry Box(Vector3 center, Vector3 size, Vector3 scale);
    static Geometry Sphere(Vector3 center, float radius, Vector3 scale);
    static Geometry Capsule(Vector3 center, float radius, float height, int axis, Vector3 scale);
    static Geometry Hull(std::span<const Vector3> vertices, Vector3 scale);
    /// Triangles with an index outside `vertices` are left out.
    static Geometry Triangles(std::span<const Vector3> vertices, std::span<const int> indices, Vector3 scale);
};

} // namespace physics
