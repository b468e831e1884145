/*
 * Gives integer cell types their comparison, clamping, distances and arithmetic. A cell type
 * derives from `GridCell` of itself, so results come back as that type rather than as the base,
 * and it must be constructible from two ints. The named public methods open with a patch hook, and
 * those that work on a cell hand it the derived object through `self()`; operators and
 * constructors are constexpr and have no hook. Overloads taking cells unpack them into the int
 * overloads where one does the work, and `Abs` and both distances rest on `Gap`.
 */
#pragma once

#include <algorithm>
#include <string>

#include "core/Collections.h"
#include "core/Number.h"
#include "core/Patch.h"
#include "engine/math/Vector2Int.h"

/// The coordinates of a cell, as the base of `Cell`: x runs along the world's x axis and y along its z axis.
/// Arithmetic wraps, and dividing by 0 gives 0.
template <class Cell>
struct GridCell {
    int x = 0;
    int y = 0;

    constexpr GridCell() = default;
    constexpr GridCell(int mX, int mY) : x(mX), y(mY) {}

    PROPERTY int16_t shortX() const {
        PATCH_HOOK(GridCell, "get_shortX", int16_t, self());
        // Keeps the low 16 bits, so an x of 40000 comes out as -25536.
        return static_cast<int16_t>(x);
    }
    PROPERTY int16_t shortY() const {
        PATCH_HOOK(GridCell, "get_shortY", int16_t, self());
        return static_cast<int16_t>(y);
    }
    PROPERTY int Multiply() const {
        PATCH_HOOK(GridCell, "get_Multiply", int, self());
        return number::WrappingMultiply(x, y);
    }
    PROPERTY Cell Abs() const {
        PATCH_HOOK(GridCell, "get_Abs", Cell, self());
        return {Gap(x, 0), Gap(y, 0)};
    }
    PROPERTY int MaxDimen() const {
        PATCH_HOOK(GridCell, "get_MaxDimen", int, self());
        // Compares signed values, not magnitudes: (-5, 2) gives 2.
        return std::max(x, y);
    }
    PROPERTY int MinDimen() const {
        PATCH_HOOK(GridCell, "get_MinDimen", int, self());
        return std::min(x, y);
    }

    void Set(int _x, int _y) {
        PATCH_HOOK(GridCell, "Set", void, self(), _x, _y);
        x = _x;
        y = _y;
    }

    bool Equals(int _x, int _y) const {
        PATCH_HOOK(GridCell, "Equals", bool, self(), _x, _y);
        return x == _x && y == _y;
    }
    bool Equals(Cell other) const {
        PATCH_HOOK(GridCell, "Equals", bool, self(), other);
        return *this == other;
    }
    bool Equals(const Variant& other) const {
        PATCH_HOOK(GridCell, "Equals", bool, self(), other);
        // A null pointer here means the variant does not yield a `Cell`, and the answer is then
        // false.
        const Cell* cell = other.TryStruct<Cell>();
        return cell && *this == *cell;
    }
    int GetHashCode() const {
        PATCH_HOOK(GridCell, "GetHashCode", int, self());
        // Equal cells hash alike, but unequal ones may too: (4, 0) and (0, 1) both give 4.
        return x ^ (y << 2);
    }

    /// Clamps in place, testing the minimum first, and gives the result.
    Cell Clamp(int minX, int maxX, int minY, int maxY) {
        PATCH_HOOK(GridCell, "Clamp", Cell, self(), minX, maxX, minY, maxY);
        // Crossed bounds are allowed here, unlike with `std::clamp`: for a minimum of 3 and a
        // maximum of 1, an x of 2 becomes 3 and an x of 3 becomes 1.
        x = x < minX ? minX : std::min(x, maxX);
        y = y < minY ? minY : std::min(y, maxY);
        return {x, y};
    }
    Cell Clamp(Cell min, Cell max) {
        PATCH_HOOK(GridCell, "Clamp", Cell, self(), min, max);
        return Clamp(min.x, max.x, min.y, max.y);
    }

    static int ManhattanDistance(int ax, int ay, int bx, int by) {
        PATCH_HOOK(GridCell, "ManhattanDistance", int, ax, ay, bx, by);
        // From (1, 2) to (4, 0) this is 3 + 2 = 5.
        return number::WrappingAdd(Gap(ax, bx), Gap(ay, by));
    }
    static int ManhattanDistance(Cell nodeA, Cell nodeB) {
        PATCH_HOOK(GridCell, "ManhattanDistance", int, nodeA, nodeB);
        return ManhattanDistance(nodeA.x, nodeA.y, nodeB.x, nodeB.y);
    }
    static int ChebyshevDistance(int ax, int ay, int bx, int by) {
        PATCH_HOOK(GridCell, "ChebyshevDistance", int, ax, ay, bx, by);
        // The longer of the two gaps: from (1, 2) to (4, 0) it is 3.
        return std::max(Gap(ax, bx), Gap(ay, by));
    }
    static int ChebyshevDistance(Cell nodeA, Cell nodeB) {
        PATCH_HOOK(GridCell, "ChebyshevDistance", int, nodeA, nodeB);
        return ChebyshevDistance(nodeA.x, nodeA.y, nodeB.x, nodeB.y);
    }

    constexpr bool operator==(const GridCell& other) const = default;
    constexpr Cell operator+(Cell other) const {
        return {number::WrappingAdd(x, other.x), number::WrappingAdd(y, other.y)};
    }
    constexpr Cell operator-(Cell other) const {
        return {number::WrappingSubtract(x, other.x), number::WrappingSubtract(y, other.y)};
    }
    constexpr Cell operator-() const { return {number::WrappingNegate(x), number::WrappingNegate(y)}; }
    constexpr Cell operator*(int factor) const {
        return {number::WrappingMultiply(x, factor), number::WrappingMultiply(y, factor)};
    }
    constexpr Cell operator/(int divisor) const { return {number::Divide(x, divisor), number::Divide(y, divisor)}; }
    constexpr operator Vector2Int() const { return {x, y}; }
    // A float holds whole numbers exactly up to 16777216; larger coordinates may be rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

private:
    // The cast is unchecked and holds only while `Cell` really derives from `GridCell<Cell>`.
    NATIVE_ONLY Cell* self() { return static_cast<Cell*>(this); }
    NATIVE_ONLY const Cell* self() const { return static_cast<const Cell*>(this); }

    // Subtracts the smaller from the larger, so -3 and 4 give 7. A difference beyond the int range
    // wraps to a negative number, as for the lowest int and 0.
    NO_PATCH("constexpr: it is worked out while compiling") static constexpr int Gap(int a, int b) {
        return a < b ? number::WrappingSubtract(b, a) : number::WrappingSubtract(a, b);
    }
};
