#pragma once

#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"

/// An axis-aligned box. Its faces count as inside.
struct Bounds {
    Vector3 center;
    /// Half the size.
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    PROPERTY constexpr Vector3 size() const { return extents * 2.0f; }
    PROPERTY void set_size(Vector3 value) { extents = value * 0.5f; }
    PROPERTY constexpr Vector3 min() const { return center - extents; }
    PROPERTY void set_min(Vector3 value) { SetMinMax(value, max()); }
    PROPERTY constexpr Vector3 max() const { return center + extents; }
    PROPERTY void set_max(Vector3 value) { SetMinMax(min(), value); }

    void SetMinMax(Vector3 lowest, Vector3 highest);
    void Encapsulate(Vector3 point);
    void Encapsulate(Bounds other);
    /// Adds to the size along each axis.
    void Expand(float amount) { Expand(Vector3::one * amount); }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    bool Contains(Vector3 point) const;
    bool Intersects(Bounds other) const;
    /// `distance` is where the ray enters, which is negative when it starts inside.
    bool IntersectRay(Ray ray, Out<float> distance) const;
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }
    constexpr float SqrDistance(Vector3 point) const { return (point - ClosestPoint(point)).sqrMagnitude(); }
    /// The smallest box around this one after an affine transform.
    Bounds Transformed(const Matrix4x4& matrix) const;
    std::string ToString() const;

    constexpr bool operator==(const Bounds& other) const = default;
};
