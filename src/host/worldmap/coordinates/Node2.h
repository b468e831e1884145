#pragma once

#include "host/grids/GridCell.h"

namespace EditableMap {

/// A cell of the exploration map.
struct Node2 : GridCell<Node2> {
    static const Node2 zero;
    static const Node2 one;
    static const Node2 minusOne;
    static const Node2 up;
    static const Node2 down;
    static const Node2 left;
    static const Node2 right;
    static const Node2 rightDown;
    static const Node2 leftUp;

    constexpr Node2() = default;
    constexpr Node2(int mX, int mY) : GridCell(mX, mY) {}

    /// Declared here, with the cell's own type, so that scripts compare two cells with `==`.
    constexpr bool operator==(const Node2& other) const = default;

    std::string ToString() const;
};

inline constexpr Node2 Node2::zero{0, 0};
inline constexpr Node2 Node2::one{1, 1};
inline constexpr Node2 Node2::minusOne{-1, -1};
inline constexpr Node2 Node2::up{0, 1};
inline constexpr Node2 Node2::down{0, -1};
inline constexpr Node2 Node2::left{-1, 0};
inline constexpr Node2 Node2::right{1, 0};
inline constexpr Node2 Node2::rightDown{1, -1};
inline constexpr Node2 Node2::leftUp{-1, 1};

using List_Node2 = List<Node2>;
using Array2D_Byte = Array2D<uint8_t>;
using Array2D_Bool = Array2D<bool>;

} // namespace EditableMap
