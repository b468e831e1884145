#include "engine/physics/internal/Geometry.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/Convert.h"

namespace physics {
namespace {

Vector3 Abs(Vector3 value) {
    return {std::fabs(value.x), std::fabs(value.y), std::fabs(value.z)};
}

bool AllWithinWorld(std::span<const Vector3> vertices, Vector3 scale) {
    return std::all_of(vertices.begin(), vertices.end(),
                       [&](Vector3 vertex) { return WithinWorld(Vector3::Scale(vertex, scale)); });
}

/// The shape only points at its triangles, so the two are kept together.
struct TriangleShape {
    btTriangleMesh triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

} // namespace

Geometry Geometry::Box(Vector3 center, Vector3 size, Vector3 scale) {
    const Vector3 extents = Abs(Vector3::Scale(size, scale)) * 0.5f;
    if (!WithinWorld(extents))
        return {};
    auto box = std::make_shared<btBoxShape>(ToBullet(extents));
    box->setMargin(0);
    return {box, center};
}

Geometry Geometry::Sphere(Vector3 center, float radius, Vector3 scale) {
    const Vector3 radii = Abs(scale * radius);
    if (!WithinWorld(radii))
        return {};
    return {std::make_shared<btSphereShape>(std::max({radii.x, radii.y, radii.z})), center};
}

Geometry Geometry::Capsule(Vector3 center, float radius, float height, int axis, Vector3 scale) {
    const Vector3 radii = Abs(scale * radius);
    const Vector3 heights = Abs(scale * height);
    if (!WithinWorld(radii) || !WithinWorld(heights))
        return {};
    const float worldRadius = std::max(radii[(axis + 1) % 3], radii[(axis + 2) % 3]);
    const float straight = std::max(heights[axis] - 2.0f * worldRadius, 0.0f);
    if (axis == 0)
        return {std::make_shared<btCapsuleShapeX>(worldRadius, straight), center};
    if (axis == 2)
        return {std::make_shared<btCapsuleShapeZ>(worldRadius, straight), center};
    return {std::make_shared<btCapsuleShape>(worldRadius, straight), center};
}

Geometry Geometry::Hull(std::span<const Vector3> vertices, Vector3 scale) {
    if (vertices.empty() || !AllWithinWorld(vertices, scale))
        return {};
    auto hull = std::make_shared<btConvexHullShape>();
    hull->setMargin(0);
    for (const Vector3 vertex : vertices)
        hull->addPoint(ToBullet(Vector3::Scale(vertex, scale)), false);
    hull->recalcLocalAabb();
    return {hull, {}};
}

Geometry Geometry::Triangles(std::span<const Vector3> vertices, std::span<const int> indices, Vector3 scale) {
    if (!AllWithinWorld(vertices, scale))
        return {};
    const auto exists = [&](size_t at) { return static_cast<size_t>(indices[at]) < vertices.size(); };
    const auto corner = [&](size_t at) { return ToBullet(Vector3::Scale(vertices[indices[at]], scale)); };

    const auto mesh = std::make_shared<TriangleShape>();
    for (size_t at = 0; at + 2 < indices.size(); at += 3) {
        if (exists(at) && exists(at + 1) && exists(at + 2))
            mesh->triangles.addTriangle(corner(at), corner(at + 1), corner(at + 2));
    }
    if (mesh->triangles.getNumTriangles() == 0)
        return {};
    constexpr int kMostQuantized = 1 << (31 - MAX_NUM_PARTS_IN_BITS);
    mesh->shape =
        std::make_unique<btBvhTriangleMeshShape>(&mesh->triangles, mesh->triangles.getNumTriangles() < kMostQuantized);
    return {{mesh, mesh->shape.get()}, {}};
}

} // namespace physics
