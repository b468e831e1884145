#pragma once

#include <array>
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

/// What a projection can see.
struct NATIVE_ONLY Frustum {
    /// Left, right, bottom, top, near and far, facing inward.
    std::array<Plane, 6> planes;

    explicit Frustum(const Matrix4x4& viewProjection);

    /// False only for a box that lies wholly behind one plane.
    bool Intersects(const Bounds& box) const {
        for (const Plane& plane : planes) {
            const float reach = box.extents.x * std::abs(plane.normal.x) + box.extents.y * std::abs(plane.normal.y) +
                                box.extents.z * std::abs(plane.normal.z);
            if (plane.GetDistanceToPoint(box.center) < -reach)
                return false;
        }
        return true;
    }
};
