/*
 * Describes each collider's shape to the physics code from its local settings and the given world
 * scale.
 */
#include "engine/physics/Colliders.h"

#include "engine/graphics/Mesh.h"
#include "engine/physics/internal/Geometry.h"

using physics::Geometry;

Geometry BoxCollider::Describe(Vector3 scale) const {
    return Geometry::Box(m_center, m_size, scale);
}

Geometry SphereCollider::Describe(Vector3 scale) const {
    return Geometry::Sphere(m_center, m_radius, scale);
}

void CapsuleCollider::set_direction(int value) {
    // Checked before `Change`, so a refused value leaves the shape untouched.
    if (value < 0 || value > 2)
        throw RangeError("a capsule's direction must be 0, 1 or 2");
    Change(m_direction, value);
}

Geometry CapsuleCollider::Describe(Vector3 scale) const {
    return Geometry::Capsule(m_center, m_radius, m_height, m_direction, scale);
}

Geometry MeshCollider::Describe(Vector3 scale) const {
    // Without a mesh the description is a default, empty `Geometry`.
    if (!m_mesh)
        return {};
    // The hull needs only the vertices; the triangle list matters just for the other form.
    if (m_convex)
        return Geometry::Hull(m_mesh->vertices(), scale);
    return Geometry::Triangles(m_mesh->vertices(), m_mesh->triangles(), scale);
}
