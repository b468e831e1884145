/*
 * Integer coordinates on a two-axis grid, handled as plain values that mostly work at compile
 * time. Sums, differences, products and quotients go through the number helpers, because overflow
 * in raw int arithmetic is undefined. Lengths and distances leave the integers: a cell converts
 * itself to Vector2 and the float code does the rest. Coming back from floats takes an explicit
 * choice of rounding. Equality is exact and agrees with the hash, so cells can be keys.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/math/Vector2.h"

/// A cell of a 2-D grid. Its arithmetic wraps, and dividing by 0 gives 0.
struct Vector2Int {
    int x = 0;
    int y = 0;

    // Only declared here, since the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    PROPERTY float magnitude() const { return Vector2(*this).magnitude(); }
    // Can wrap for far cells: (50000, 0) squares to 2500000000 and comes out as -1794967296.
    // `magnitude` squares floats instead.
    PROPERTY constexpr int sqrMagnitude() const {
        const Vector2Int squares = Scale(*this, *this);
        return number::WrappingAdd(squares.x, squares.y);
    }
    std::string ToString() const;

    static float Distance(Vector2Int a, Vector2Int b) { return Vector2::Distance(a, b); }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) {
        return {number::WrappingMultiply(a.x, b.x), number::WrappingMultiply(a.y, b.y)};
    }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2Int RoundToInt(Vector2 value) { return {Mathf::RoundToInt(value.x), Mathf::RoundToInt(value.y)}; }
    static Vector2Int FloorToInt(Vector2 value) { return {Mathf::FloorToInt(value.x), Mathf::FloorToInt(value.y)}; }
    static Vector2Int CeilToInt(Vector2 value) { return {Mathf::CeilToInt(value.x), Mathf::CeilToInt(value.y)}; }

    constexpr Vector2Int operator+(Vector2Int other) const {
        return {number::WrappingAdd(x, other.x), number::WrappingAdd(y, other.y)};
    }
    constexpr Vector2Int operator-(Vector2Int other) const {
        return {number::WrappingSubtract(x, other.x), number::WrappingSubtract(y, other.y)};
    }
    // Subtracting from zero keeps negation wrapping, so the smallest int maps to itself instead of
    // overflowing.
    constexpr Vector2Int operator-() const { return Vector2Int() - *this; }
    constexpr Vector2Int operator*(int factor) const {
        return {number::WrappingMultiply(x, factor), number::WrappingMultiply(y, factor)};
    }
    constexpr Vector2Int operator/(int divisor) const {
        return {number::Divide(x, divisor), number::Divide(y, divisor)};
    }
    constexpr bool operator==(const Vector2Int& other) const = default;
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

constexpr Vector2Int operator*(int factor, Vector2Int value) {
    return value * factor;
}
constexpr Vector2Int& operator+=(Vector2Int& a, Vector2Int b) {
    return a = a + b;
}
constexpr Vector2Int& operator-=(Vector2Int& a, Vector2Int b) {
    return a = a - b;
}
constexpr Vector2Int& operator*=(Vector2Int& a, int b) {
    return a = a * b;
}
constexpr Vector2Int& operator/=(Vector2Int& a, int b) {
    return a = a / b;
}

template <>
struct std::hash<Vector2Int> {
    // The factors differ so that swapped or equal coordinates don't cancel under the xor: (1, 0)
    // gives 73856093 and (0, 1) gives 19349663. The casts make the products unsigned, so negative
    // cells and overflow are well defined.
    size_t operator()(Vector2Int cell) const noexcept {
        return (static_cast<size_t>(cell.x) * 73856093u) ^ (static_cast<size_t>(cell.y) * 19349663u);
    }
};
