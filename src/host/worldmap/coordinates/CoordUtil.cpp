/*
 * Turns cells into integer keys and back, and collects the keys of a diamond of cells around a
 * point. Both key widths share one walk, which takes the packing function as a parameter.
 */
#include "host/worldmap/coordinates/CoordUtil.h"

#include "host/grids/Grids.h"

namespace EditableMap {
namespace {

template <class Key, class Coordinate>
void AppendDiamond(const HashSet<Key>& set, int64_t x, int64_t y, int64_t see, Key (*keyOf)(Coordinate, Coordinate)) {
    if (see < 0)
        return;
    grids::CheckedCellCount(2 * see + 1, 2 * see + 1, "the square in sight");
    for (int64_t i = -see; i <= see; ++i) {
        // The row shortens as `i` leaves the centre: a `see` of 1 adds 1 + 3 + 1 = 5 cells.
        for (int64_t j = std::abs(i) - see; j <= see - std::abs(i); ++j) {
            // The sums are 64-bit, so a cell beyond the coordinate type is skipped instead of
            // wrapping to the far side.
            if (std::in_range<Coordinate>(x + i) && std::in_range<Coordinate>(y + j))
                set.Add(keyOf(static_cast<Coordinate>(x + i), static_cast<Coordinate>(y + j)));
        }
    }
}

} // namespace

bool NormalCoordHash::Equals(Node2 x, Node2 y) const {
    return x == y;
}

int NormalCoordHash::GetHashCode(Node2 obj) const {
    return grids::HashOfCell(obj.x, obj.y);
}

bool CoordUtil::Equals(Node2 node, int x, int y) {
    return node == Node2(x, y);
}

int CoordUtil::GetNodeKey32(int16_t x, int16_t y) {
    // Without the unsigned cast a negative x would spread its sign over y's half. (-1, 2) gives
    // 65535 + 131072 = 196607.
    return static_cast<uint16_t>(x) | y << 16;
}

void CoordUtil::GetNodeXY32(int key, Out<int16_t> x, Out<int16_t> y) {
    x = static_cast<int16_t>(key);
    y = static_cast<int16_t>(key >> 16);
}

int64_t CoordUtil::GetNodeKey64(int x, int y) {
    return static_cast<uint32_t>(x) | int64_t{y} << 32;
}

void CoordUtil::GetNodeXY64(int64_t key, Out<int> x, Out<int> y) {
    x = static_cast<int>(key);
    y = static_cast<int>(key >> 32);
}

void CoordUtil::AppendPointNear32(const HashSet<int>& set, int16_t x, int16_t y, int see) {
    AppendDiamond(set, x, y, see, &GetNodeKey32);
}

void CoordUtil::AppendPointNear64(const HashSet<int64_t>& set, int x, int y, int see) {
    AppendDiamond(set, x, y, see, &GetNodeKey64);
}

} // namespace EditableMap
