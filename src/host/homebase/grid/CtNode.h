#pragma once

#include "host/grids/GridCell.h"

namespace Morvane::Citadel {

/// A cell of a home-base surface.
struct CtNode : GridCell<CtNode> {
    static const CtNode zero;
    static const CtNode one;
    static const CtNode minusOne;
    static const CtNode up;
    static const CtNode down;
    static const CtNode left;
    static const CtNode right;
    static const CtNode rightDown;
    static const CtNode leftUp;

    constexpr CtNode() = default;
    constexpr CtNode(int mX, int mY) : GridCell(mX, mY) {}

    /// Declared here, with the cell's own type, so that scripts compare two cells with `==`.
    constexpr bool operator==(const CtNode& other) const = default;

    std::string ToString() const;
    /// "x|y".
    std::string GetStringKey() const;
};

inline constexpr CtNode CtNode::zero{0, 0};
inline constexpr CtNode CtNode::one{1, 1};
inline constexpr CtNode CtNode::minusOne{-1, -1};
inline constexpr CtNode CtNode::up{0, 1};
inline constexpr CtNode CtNode::down{0, -1};
inline constexpr CtNode CtNode::left{-1, 0};
inline constexpr CtNode CtNode::right{1, 0};
inline constexpr CtNode CtNode::rightDown{1, -1};
inline constexpr CtNode CtNode::leftUp{-1, 1};

using List_CtNode = List<CtNode>;
using Array2D_Short = Array2D<int16_t>;

} // namespace Morvane::Citadel
