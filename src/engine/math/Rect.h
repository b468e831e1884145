/*
 * Stores a corner and a size and computes edges, corners and centre from them on demand, so there
 * is no second copy to keep in step. The edge setters resize the rectangle, while those for
 * position and centre move it and keep its size. Nothing rejects a negative width or height, which
 * results when an edge is set past its opposite.
 */
#pragma once

#include <string>

#include "engine/math/Vector2.h"

/// An axis-aligned rectangle, from its lowest corner. Setting an edge leaves the opposite one in place.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static const Rect zero;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    PROPERTY constexpr float xMin() const { return x; }
    PROPERTY void set_xMin(float value) {
        // The width comes first because `xMax` still needs the old x. With x = 2 and width 6,
        // setting 3 gives 8 - 3 = 5; moving x first would make `xMax` 9 and leave the width at 6.
        width = xMax() - value;
        x = value;
    }
    PROPERTY constexpr float yMin() const { return y; }
    PROPERTY void set_yMin(float value) {
        height = yMax() - value;
        y = value;
    }
    PROPERTY constexpr float xMax() const { return x + width; }
    PROPERTY void set_xMax(float value) { width = value - x; }
    PROPERTY constexpr float yMax() const { return y + height; }
    PROPERTY void set_yMax(float value) { height = value - y; }
    PROPERTY constexpr Vector2 min() const { return {x, y}; }
    PROPERTY constexpr Vector2 max() const { return {xMax(), yMax()}; }
    PROPERTY constexpr Vector2 position() const { return {x, y}; }
    PROPERTY void set_position(Vector2 value) { *this = {value, size()}; }
    PROPERTY constexpr Vector2 size() const { return {width, height}; }
    PROPERTY void set_size(Vector2 value) { *this = {position(), value}; }
    PROPERTY constexpr Vector2 center() const { return position() + size() / 2.0f; }
    PROPERTY void set_center(Vector2 value) { set_position(value - size() / 2.0f); }

    /// The lower edges are inside, the upper ones outside.
    constexpr bool Contains(Vector2 point) const {
        // Of two rectangles side by side, only one holds a point on the shared edge. A zero or
        // negative size contains nothing.
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }
    /// Rectangles that only touch do not overlap.
    constexpr bool Overlaps(Rect other) const {
        return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
    }
    std::string ToString() const;

    // Compares the four floats exactly, unlike `==` on `Vector2`.
    constexpr bool operator==(const Rect& other) const = default;
};

inline constexpr Rect Rect::zero{};
