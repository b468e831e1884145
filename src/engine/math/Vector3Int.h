/*
 * Whole-number cells on a three-axis grid, with arithmetic that stays in the integers and wraps
 * through the number helpers. Anything needing a square root converts the cell to Vector3 first
 * and uses the float code. Float positions come back through rounding, flooring or ceiling, each
 * applied per axis. Comparison is exact and the hash covers the same three fields, which lets
 * cells serve as keys in unordered containers.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/math/Vector3.h"

/// A cell of a 3-D grid. Its arithmetic wraps, and dividing by 0 gives 0.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}

    // Converts before squaring, so it doesn't suffer the wrapping that `sqrMagnitude` can.
    PROPERTY float magnitude() const { return Vector3(*this).magnitude(); }
    PROPERTY constexpr int sqrMagnitude() const {
        const Vector3Int squares = Scale(*this, *this);
        // Both additions can wrap, even when each square fits: (30000, 30000, 30000) sums to
        // 2700000000 and comes out as -1594967296. Compare squared lengths only for cells near
        // enough to avoid this.
        return number::WrappingAdd(number::WrappingAdd(squares.x, squares.y), squares.z);
    }
    std::string ToString() const;

    // The subtraction happens in floats, so cells at opposite ends of the int range don't wrap.
    static float Distance(Vector3Int a, Vector3Int b) { return Vector3::Distance(a, b); }
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) {
        return {number::WrappingMultiply(a.x, b.x), number::WrappingMultiply(a.y, b.y),
                number::WrappingMultiply(a.z, b.z)};
    }
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3Int RoundToInt(Vector3 value) {
        return {Mathf::RoundToInt(value.x), Mathf::RoundToInt(value.y), Mathf::RoundToInt(value.z)};
    }
    // Flooring goes down on both sides of zero, so cells keep equal size there: (-0.5, 0.5, 1.2)
    // gives (-1, 0, 1), while a plain cast would give 0 for the first.
    static Vector3Int FloorToInt(Vector3 value) {
        return {Mathf::FloorToInt(value.x), Mathf::FloorToInt(value.y), Mathf::FloorToInt(value.z)};
    }
    static Vector3Int CeilToInt(Vector3 value) {
        return {Mathf::CeilToInt(value.x), Mathf::CeilToInt(value.y), Mathf::CeilToInt(value.z)};
    }

    constexpr Vector3Int operator+(Vector3Int other) const {
        return {number::WrappingAdd(x, other.x), number::WrappingAdd(y, other.y), number::WrappingAdd(z, other.z)};
    }
    constexpr Vector3Int operator-(Vector3Int other) const {
        return {number::WrappingSubtract(x, other.x), number::WrappingSubtract(y, other.y),
                number::WrappingSubtract(z, other.z)};
    }
    // Written as a subtraction to reuse its wrapping, since negating the smallest int directly
    // would overflow.
    constexpr Vector3Int operator-() const { return Vector3Int() - *this; }
    constexpr Vector3Int operator*(int factor) const {
        return {number::WrappingMultiply(x, factor), number::WrappingMultiply(y, factor),
                number::WrappingMultiply(z, factor)};
    }
    constexpr Vector3Int operator/(int divisor) const {
        return {number::Divide(x, divisor), number::Divide(y, divisor), number::Divide(z, divisor)};
    }
    // Compares without the tolerance that Vector3 has. The hash depends on this, because equal
    // keys must hash alike.
    constexpr bool operator==(const Vector3Int& other) const = default;
    // A float holds each whole number exactly up to 16777216; beyond that, neighbouring cells may
    // convert to the same point.
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

constexpr Vector3Int operator*(int factor, Vector3Int value) {
    return value * factor;
}
constexpr Vector3Int& operator+=(Vector3Int& a, Vector3Int b) {
    return a = a + b;
}
constexpr Vector3Int& operator-=(Vector3Int& a, Vector3Int b) {
    return a = a - b;
}
constexpr Vector3Int& operator*=(Vector3Int& a, int b) {
    return a = a * b;
}
constexpr Vector3Int& operator/=(Vector3Int& a, int b) {
    return a = a / b;
}

template <>
struct std::hash<Vector3Int> {
    // Each axis has its own factor, so reordering the coordinates normally changes the hash. Any
    // field added to the equality may also be mixed in here, but a field that equality ignores
    // must not be.
    size_t operator()(Vector3Int cell) const noexcept {
        return (static_cast<size_t>(cell.x) * 73856093u) ^ (static_cast<size_t>(cell.y) * 19349663u) ^
               (static_cast<size_t>(cell.z) * 83492791u);
    }
};
