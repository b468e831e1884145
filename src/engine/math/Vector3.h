/*
 * Float vector math in three dimensions, on which other vector types build their own operations.
 * Simple componentwise work is defined in the class and is mostly usable at compile time, while
 * smoothing, angles and rotations are only declared here. Lengths, normalizing and tolerant
 * equality all derive from `Dot` through `sqrMagnitude`. Operations return new values, apart from
 * those that exist to change their object or an InOut argument.
 */
#pragma once

#include <string>

#include "engine/math/Vector2.h"

// A forward declaration is enough to declare the conversion below. Including Vector4.h would be
// circular, since it includes this header.
struct Vector4;

/// A point or direction in left-handed space: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    // A start value for a running `Min`: any finite point replaces it. The negative one serves
    // `Max` the same way.
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Avoids the square root, so it suits comparing lengths, provided that the other side is
    // squared too.
    PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    /// Zero for a vector shorter than 1e-5.
    PROPERTY Vector3 normalized() const {
        const float length = magnitude();
        // The limit keeps tiny lengths from being divided by. A NaN length fails the comparison as
        // well and gives zero.
        return length >= 1e-5f ? *this / length : Vector3();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ) { *this = {newX, newY, newZ}; }
    /// Exact, unlike `==`.
    constexpr bool Equals(Vector3 other) const { return x == other.x && y == other.y && z == other.z; }
    std::string ToString() const;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per axis, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2, 0).
    // With `Max` it yields the two corners of a bounding box.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Extends past the ends: from 0 to 10 on one axis, t = 1.5 gives 15. `Lerp` would stop at 10.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    // `normal` must have unit length, or the bounce is scaled by its squared length. (1, -1, 0)
    // against (0, 1, 0) has dot -1, so twice the normal is added, giving (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction + normal * (-2.0f * Dot(normal, direction));
    }
    /// See `Mathf::SmoothDamp`.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, InOut<Vector3> velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// Degrees in [0, 180]; 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to);
    /// Degrees, with the sign of the turn about `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Order matters, as swapping the operands flips the result. `right` crossed with `up` gives
    // `forward`; parallel vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Some unit vector at a right angle to `direction`.
    static Vector3 AnyPerpendicular(Vector3 direction);
    /// Zero when `onNormal` is zero.
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    // The normal may have any length because `Project` divides it out. A zero normal leaves the
    // vector unchanged.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) { return vector - Project(vector, planeNormal); }
    /// Turns the direction evenly and blends the length.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta);
    /// Makes both unit length and `tangent` perpendicular to `normal`.
    static void OrthoNormalize(InOut<Vector3> normal, InOut<Vector3> tangent);

    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    /// Identical, or closer than 1e-5.
    constexpr bool operator==(const Vector3& other) const {
        return Equals(other) || (*this - other).sqrMagnitude() < 1e-10f;
    }
    // Drops z without any notice, as the conversion is implicit.
    constexpr operator Vector2() const { return {x, y}; }
    /// With w = 0.
    operator Vector4() const;

    /// Throws `RangeError` outside 0 to 2.
    NATIVE_ONLY float& operator[](int index);
    // Indexes a copy because the checked indexer needs a mutable object. The range check is
    // thereby shared, and writing to the result can't reach the vector.
    NATIVE_ONLY float operator[](int index) const {
        Vector3 copy = *this;
        return copy[index];
    }
};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector3 operator*(float factor, Vector3 value) {
    return value * factor;
}
constexpr Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
constexpr Vector3& operator*=(Vector3& a, float b) {
    return a = a * b;
}
constexpr Vector3& operator/=(Vector3& a, float b) {
    return a = a / b;
}
