#pragma once

#include <string>

#include "engine/math/Vector3.h"

/// A rotation. Angles are in degrees. The default is all zero, which is not `identity`.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const Quaternion identity;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    /// Each in [0, 360).
    PROPERTY Vector3 eulerAngles() const;
    PROPERTY void set_eulerAngles(Vector3 angles) { *this = Euler(angles); }
    /// The identity when this is all zero or not finite.
    PROPERTY Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    /// The angle lies in [0, 360]; the axis is x where there is no rotation.
    void ToAngleAxis(Out<float> angle, Out<Vector3> axis) const;
    /// Like `LookRotation`, but a zero `forward` changes nothing.
    void SetLookRotation(Vector3 forward, Vector3 up = Vector3::up);
    /// Exact, unlike `==`.
    constexpr bool Equals(Quaternion other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    std::string ToString() const;

    /// Turns about z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    /// The identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Points z along `forward`, with y toward `up`. A zero `forward` gives the identity; one along `up` picks any
    /// perpendicular.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    /// The shortest turn; the identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// For a unit quaternion.
    static constexpr Quaternion Inverse(Quaternion rotation) {
        return {-rotation.x, -rotation.y, -rotation.z, rotation.w};
    }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// In [0, 180]; exactly 0 between equal rotations.
    static float Angle(Quaternion a, Quaternion b);

    /// Interpolations take the short way and give a unit quaternion. From all zero they give the target.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    /// Applies `other` first.
    constexpr Quaternion operator*(Quaternion other) const {
        return {w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y + y * other.w + z * other.x - x * other.z,
                w * other.z + z * other.w + x * other.y - y * other.x,
                w * other.w - x * other.x - y * other.y - z * other.z};
    }
    constexpr Vector3 operator*(Vector3 point) const {
        const Vector3 axis(x, y, z);
        const Vector3 twice = Vector3::Cross(axis, point) * 2.0f;
        return point + twice * w + Vector3::Cross(axis, twice);
    }
    /// Identical, or with a dot product within 1e-6 of 1.
    constexpr bool operator==(const Quaternion& other) const {
        return Equals(other) || Dot(*this, other) > 1.0f - 1e-6f;
    }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}
