#pragma once

#include "host/grids/Grids.h"
#include "host/homebase/grid/CtNode.h"

// The bit work on a layer of area words that both kinds of surface do alike. Outside the layer, reads give 0 and
// writes do nothing.
namespace Morvane::Citadel::area_words {

constexpr int kPlaceable = 1;
constexpr int kWalkable = 2;
constexpr int kCellValue = 0xFF;
constexpr int kOccupied = 0x8000;
constexpr int kSavedValueMask = 0x7F;

inline bool Inside(const Array2D<int16_t>& area, int x, int y) {
    return grids::Contains(area.GetLength(0), area.GetLength(1), x, y);
}

inline int16_t Get(const Array2D<int16_t>& area, int x, int y) {
    return Inside(area, x, y) ? area(x, y) : 0;
}

inline void Set(const Array2D<int16_t>& area, int x, int y, int16_t id) {
    if (Inside(area, x, y))
        area(x, y) = id;
}

inline bool TryOccupy(const Array2D<int16_t>& area, int x, int y) {
    return (Get(area, x, y) & kPlaceable) != 0;
}

inline bool TryOccupyAll(const Array2D<int16_t>& area, const List<CtNode>& nodes) {
    for (const CtNode node : nodes) {
        if (!TryOccupy(area, node.x, node.y))
            return false;
    }
    return true;
}

/// The old word's low seven bits move up under the occupied flag; the value of the occupant takes the low byte.
inline void Occupy(const Array2D<int16_t>& area, int x, int y, int16_t id) {
    Set(area, x, y, static_cast<int16_t>(id | Get(area, x, y) << 8 | kOccupied));
}

inline void Release(const Array2D<int16_t>& area, int x, int y) {
    if (const int16_t word = Get(area, x, y); word < 0)
        Set(area, x, y, static_cast<int16_t>(word >> 8 & kSavedValueMask));
}

inline void FillRectangle(const Array2D<int16_t>& area, CtNode startNode, CtNode endNode, int id) {
    const auto [left, right] = std::minmax(startNode.x, endNode.x);
    const auto [bottom, top] = std::minmax(startNode.y, endNode.y);
    const int width = area.GetLength(0);
    const int height = area.GetLength(1);
    for (int x = std::max(left, 0); x <= right && x < width; ++x) {
        for (int y = std::max(bottom, 0); y <= top && y < height; ++y) {
            if (area(x, y) != id)
                area(x, y) = static_cast<int16_t>(id);
        }
    }
}

inline void FillList(const Array2D<int16_t>& area, const List<CtNode>& nodes, int id) {
    for (const CtNode node : nodes) {
        if (Get(area, node.x, node.y) != id)
            Set(area, node.x, node.y, static_cast<int16_t>(id & kCellValue));
    }
}

} // namespace Morvane::Citadel::area_words
