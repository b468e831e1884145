#pragma once

#include <string>

#include "engine/math/Ray.h"

/// The points p with dot(normal, p) + distance = 0. The constructors normalise the normal.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vector3 direction, float distance) : normal(direction.normalized()), distance(distance) {}
    Plane(Vector3 direction, Vector3 point) : normal(direction.normalized()), distance(-Vector3::Dot(normal, point)) {}
    /// Faces the side from which the points run clockwise.
    Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    PROPERTY Plane flipped() const { return {-normal, -distance}; }
    /// Positive on the side that the normal points to.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    /// False for a parallel ray (`enter` is 0) and for a plane behind the ray (`enter` is negative).
    bool Raycast(Ray ray, Out<float> enter) const;
    std::string ToString() const;
};
