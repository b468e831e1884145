/*
 * Four-component float arithmetic in which w counts like any other component: in lengths, dot
 * products, blends and equality. The short operations are defined here by value, while stepping
 * toward a target, text output and writable indexing live out of line. Conversion to Vector3 just
 * discards w, and the conversion from Vector3 fills it with 0, so a round trip loses w.
 */
#pragma once

#include <string>

#include "engine/math/Vector3.h"

/// Four floats: a homogeneous point, a matrix row or a shader value.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const Vector4 zero;
    static const Vector4 one;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    // Includes w, so (1, 1, 1, 1) has length 2. Convert to Vector3 first to measure only the
    // spatial part.
    PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
    PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    /// Zero for a vector shorter than 1e-5.
    PROPERTY Vector4 normalized() const {
        const float length = magnitude();
        // Below the limit the result is zero, not a huge or NaN vector from dividing by almost
        // nothing.
        return length >= 1e-5f ? *this / length : Vector4();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ, float newW) { *this = {newX, newY, newZ, newW}; }
    /// Exact, unlike `==`.
    constexpr bool Equals(Vector4 other) const { return x == other.x && y == other.y && z == other.z && w == other.w; }
    std::string ToString() const;

    // If b has w = 1, the w of a is added as a plain offset; with w = 0 it has no effect.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistance);

    constexpr Vector4 operator+(Vector4 other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr Vector4 operator-(Vector4 other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr Vector4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    /// Identical, or closer than 1e-5.
    constexpr bool operator==(const Vector4& other) const {
        // `Equals` lets vectors holding equal infinities match, since subtracting them gives NaN.
        return Equals(other) || (*this - other).sqrMagnitude() < 1e-10f;
    }
    // Does not divide by w. The homogeneous point (2, 4, 6, 2) becomes (2, 4, 6), so a caller
    // wanting (1, 2, 3) must divide first.
    constexpr operator Vector3() const { return {x, y, z}; }

    /// Throws `RangeError` outside 0 to 3.
    NATIVE_ONLY float& operator[](int index);
    // Returns a value from a copy, sharing the range check of the writable indexer.
    NATIVE_ONLY float operator[](int index) const {
        Vector4 copy = *this;
        return copy[index];
    }
};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

constexpr Vector4 operator*(float factor, Vector4 value) {
    return value * factor;
}
constexpr Vector4& operator+=(Vector4& a, Vector4 b) {
    return a = a + b;
}
constexpr Vector4& operator-=(Vector4& a, Vector4 b) {
    return a = a - b;
}
constexpr Vector4& operator*=(Vector4& a, float b) {
    return a = a * b;
}
constexpr Vector4& operator/=(Vector4& a, float b) {
    return a = a / b;
}
