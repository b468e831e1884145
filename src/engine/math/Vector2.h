/*
 * Provides arithmetic, measurement and interpolation on pairs of floats, mostly as small functions
 * that return a new value. Lengths, distances and tolerant equality all come down to `Dot` through
 * `sqrMagnitude`. Equality comes in two strengths: `==` forgives small differences, while `Equals`
 * does not, so code that must tell a tiny vector from zero needs the latter. The compound
 * operators are free functions that assign the result of the plain ones.
 */
#pragma once

#include <string>

#include "engine/math/Mathf.h"

// A declaration is enough for the conversion operator below; code that performs the conversion
// needs the full type.
struct Vector3;

/// A point or direction in a plane.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Only declared here, because the type is incomplete inside its own body; the values follow
    // the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Spares the square root, so compare it with a squared limit. A component beyond about 1.8e19
    // overflows to infinity when squared, and `magnitude` with it.
    PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    /// Zero for a vector shorter than 1e-5.
    PROPERTY Vector2 normalized() const {
        const float length = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison and gives
        // zero.
        return length >= 1e-5f ? *this / length : Vector2();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) { *this = {newX, newY}; }
    /// Exact, unlike `==`.
    constexpr bool Equals(Vector2 other) const { return x == other.x && y == other.y; }
    std::string ToString() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 extrapolates. At t = 1 rounding can keep the result from being exactly
    // `b` when the two differ greatly in size.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // Takes away the part along `normal` twice, which needs a unit normal: (1, -1) against (0,
        // 1) has a dot product of -1, so (0, 2) is added and the result is (1, 1).
        return direction + normal * (-2.0f * Dot(normal, direction));
    }
    /// See `Mathf::SmoothDamp`.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, InOut<Vector2> velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// Degrees in [0, 180]; 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to);
    /// Degrees, positive anticlockwise.
    static float SignedAngle(Vector2 from, Vector2 to);
    /// A quarter turn anticlockwise.
    static constexpr Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // There is no check for zero, which gives infinite or NaN components.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    /// Identical, or closer than 1e-5.
    constexpr bool operator==(const Vector2& other) const {
        // `Equals` comes first for the sake of infinite vectors, whose difference from themselves
        // is NaN. The tolerance makes this relation non-transitive: a may equal b and b equal c
        // while a and c differ.
        return Equals(other) || (*this - other).sqrMagnitude() < 1e-10f;
    }
    /// With z = 0.
    operator Vector3() const;

    /// Throws `RangeError` outside 0 to 1.
    NATIVE_ONLY float& operator[](int index);
    NATIVE_ONLY float operator[](int index) const {
        // The copy lets the const version reuse the checked, mutable operator. Returning by value
        // matters, as a reference into the copy would dangle.
        Vector2 copy = *this;
        return copy[index];
    }
};

inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Allows the factor on the left, which a member operator cannot.
constexpr Vector2 operator*(float factor, Vector2 value) {
    return value * factor;
}
constexpr Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
constexpr Vector2& operator*=(Vector2& a, float b) {
    return a = a * b;
}
constexpr Vector2& operator/=(Vector2& a, float b) {
    return a = a / b;
}
