/*
 * Takes the six planes from sums and differences of the matrix's rows, which hold where -w <= x,
 * y, z <= w.
 */
#include "engine/graphics/Frustum.h"

namespace {

Plane Normalized(Vector4 row) {
    const Vector3 normal(row.x, row.y, row.z);
    const float length = normal.magnitude();
    if (length == 0.0f)
        return {};
    Plane plane;
    plane.normal = normal * (1.0f / length);
    // Divided by the same length as the normal, so that distances compare with the box's reach in
    // Intersects.
    plane.distance = row.w / length;
    return plane;
}

} // namespace

Frustum::Frustum(const Matrix4x4& viewProjection) {
    const Vector4 r0 = viewProjection.GetRow(0);
    const Vector4 r1 = viewProjection.GetRow(1);
    const Vector4 r2 = viewProjection.GetRow(2);
    const Vector4 r3 = viewProjection.GetRow(3);
    // For an identity matrix this is normal (1, 0, 0) and distance 1, the plane x = -1 facing
    // inward.
    planes[0] = Normalized(r3 + r0);
    planes[1] = Normalized(r3 - r0);
    planes[2] = Normalized(r3 + r1);
    planes[3] = Normalized(r3 - r1);
    planes[4] = Normalized(r3 + r2);
    planes[5] = Normalized(r3 - r2);
}
