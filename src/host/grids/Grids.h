#pragma once

#include <optional>

#include "core/Collections.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "host/grids/BitArray.h"

/// What the exploration map and the home base do alike with their grids. An absent input gives an absent result.
namespace grids {

/// Throws `RangeError`, naming `what`, for a negative size or one beyond the setting `maxGridCells`.
size_t CheckedCellCount(int64_t width, int64_t height, const char* what);

inline bool Contains(int width, int height, int x, int y) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

template <class T>
bool HasSize(const Array2D<T>& grid, int width, int height) {
    return grid && grid.GetLength(0) == width && grid.GetLength(1) == height;
}

/// The lower bound is tested first, so a size of 0 gives -1 for what is not negative.
template <class Cell>
Cell ClampInto(Cell cell, int width, int height) {
    return cell.Clamp(0, number::WrappingSubtract(width, 1), 0, number::WrappingSubtract(height, 1));
}

/// The corner nearest to an offset from the grid's origin; a half goes to the even neighbour.
template <class Cell>
Cell NearestCorner(Vector3 offset, Vector2 cellSize) {
    return {Mathf::RoundToInt(offset.x / cellSize.x), Mathf::RoundToInt(offset.z / cellSize.y)};
}

template <class Cell>
Cell ContainingCell(Vector3 offset, Vector2 cellSize) {
    return {Mathf::FloorToInt(offset.x / cellSize.x), Mathf::FloorToInt(offset.z / cellSize.y)};
}

/// Offsets from the grid's origin.
Vector3 CornerOffset(int x, int y, float height, Vector2 cellSize);
Vector3 CentreOffset(int x, int y, float height, Vector2 cellSize);

/// (x mod 100) * 100 + y mod 100, each remainder with its coordinate's sign.
inline int HashOfCell(int x, int y) {
    return x % 100 * 100 + y % 100;
}

template <class T>
Array<T> Flatten(const Array2D<T>& two) {
    return two ? Array<T>(two.items()) : nullptr;
}
std::optional<Bytes> FlattenBytes(const Array2D<uint8_t>& two);

/// Throws `RangeError` when `count` values do not fit the cells.
void RequireFit(size_t count, int x, int y);

/// Cells beyond the values keep their default.
template <class T>
Array2D<T> Fold(const std::vector<T>& one, int x, int y) {
    RequireFit(one.size(), x, y);
    Array2D<T> two(x, y);
    std::copy(one.begin(), one.end(), two.items().begin());
    return two;
}
template <class T>
Array2D<T> Fold(const Array<T>& one, int x, int y) {
    return one ? Fold(one.items(), x, y) : nullptr;
}
Array2D<uint8_t> Fold(const std::optional<Bytes>& one, int x, int y);

/// Whole 32-bit words, at least one; bit i lies in bit i mod 8 of byte i / 8.
std::optional<Bytes> PackBits(const Ref<BitArray>& bits);
Array<bool> PadBits(const Ref<BitArray>& bits);
/// The first x * y bits.
Array2D<bool> UnpackBits(const std::optional<Bytes>& bytes, int x, int y);
/// The cells as a bit array of exactly that many bits.
Ref<BitArray> ToBits(const Array<bool>& cells);

/// Two absent lists are equal; an absent item of `list` equals nothing.
bool ItemsEqual(const List<Variant>& list, const List<Variant>& otherList);

} // namespace grids
