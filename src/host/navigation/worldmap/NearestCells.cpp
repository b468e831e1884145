/*
 * Moves a target cell to a reachable one near it by walking the rings of cells around the target.
 * Each public method packs its arguments into a `NearSearch`, whose `Run` goes from ring to ring
 * and stops at the first that has a reachable cell. `Rings` supplies the radii worth trying and
 * the cells of one ring in a fixed order, which settles ties. Nothing is kept between calls and
 * the finder is only read, so a result reflects its grids at the time of the call.
 */
#include "host/navigation/worldmap/MapPathFinder.h"

namespace EditableMap {
namespace {

enum class Shape { Square, Diamond };

/// The rings around a target, as far as they lie on the map. In 64 bits, since the target may be anywhere.
class Rings {
public:
    Rings(Shape shape, int x, int y, int width, int height)
        : m_shape(shape), m_x(x), m_y(y), m_width(width), m_height(height) {}

    /// The radii of the first and the last ring that can touch the map.
    int64_t Nearest() const { return Radius(GapTo(m_x, m_width), GapTo(m_y, m_height)); }
    int64_t Farthest() const { return Radius(SpanTo(m_x, m_width), SpanTo(m_y, m_height)); }

    /// The order decides between equally good cells.
    template <class Visitor>
    void ForEachCell(int64_t radius, Visitor visit) const {
        const auto visitInside = [&](int64_t x, int64_t y) {
            if (x >= 0 && x < m_width && y >= 0 && y < m_height)
                visit(Node2(static_cast<int>(x), static_cast<int>(y)));
        };
        if (m_shape == Shape::Diamond) {
            ForEachNear(m_y, radius, m_height, [&](int64_t y) {
                // What the row's own offset leaves over for x: with a radius of 3, the row 1 above
                // the target has its two cells 2 to the right and 2 to the left.
                const int64_t reach = radius - std::abs(y - m_y);
                visitInside(m_x + reach, y);
                // At the upper and lower tips both sides are the same cell, which is visited once.
                if (reach != 0)
                    visitInside(m_x - reach, y);
            });
            return;
        }
        // The full rows come first, corners included, so around (5, 5) with a radius of 1 the
        // first cell is (4, 4) and the last is (6, 5).
        for (const int64_t y : {m_y - radius, m_y + radius})
            ForEachNear(m_x, radius, m_width, [&](int64_t x) { visitInside(x, y); });
        // The rows have covered the corners, so the columns stop one cell short of them. At radius
        // 0 the reach is -1 and they are empty.
        for (const int64_t x : {m_x - radius, m_x + radius})
            ForEachNear(m_y, radius - 1, m_height, [&](int64_t y) { visitInside(x, y); });
    }

private:
    // How far a position lies outside 0 to `size` - 1, or 0 when it is inside. With a size of 10,
    // both 12 and -3 give 3.
    static int64_t GapTo(int64_t at, int64_t size) { return std::max({int64_t{0}, -at, at - (size - 1)}); }
    // The distance to the farther edge. With a size of 10, position 2 gives 7 and position 12
    // gives 12.
    static int64_t SpanTo(int64_t at, int64_t size) { return std::max(at, size - 1 - at); }
    // Offsets of 3 and 2 lie on the square ring of radius 3, but on the diamond of radius 5.
    int64_t Radius(int64_t alongX, int64_t alongY) const {
        return m_shape == Shape::Square ? std::max(alongX, alongY) : alongX + alongY;
    }

    template <class Visitor>
    static void ForEachNear(int64_t centre, int64_t reach, int64_t size, Visitor visit) {
        // Cutting the range to the map keeps the work bounded by the map's size, however far away
        // the target is. A centre of 2 with a reach of 5 and a size of 10 gives 0 to 7.
        for (int64_t at = std::max<int64_t>(centre - reach, 0); at <= std::min(centre + reach, size - 1); ++at)
            visit(at);
    }

    Shape m_shape;
    int64_t m_x;
    int64_t m_y;
    int64_t m_width;
    int64_t m_height;
};

using Distance = int (*)(Node2, Node2);
constexpr Distance kManhattan = &Node2::ManhattanDistance;
constexpr Distance kChebyshev = &Node2::ChebyshevDistance;

// The settings of one search. The methods below fill it by position, so the order of the fields
// matters.
struct NearSearch {
    Shape shape;
    int64_t areaIDMask;
    int64_t activeBarrierIDMask;
    /// Without one, the first cell of a ring wins.
    Distance distance = nullptr;
    // Read only when `distance` is set.
    Node2 source{};
    /// When set, the rings are taken from this radius inward.
    std::optional<int> outerRadius{};

    // On failure it returns false and leaves `tx` and `ty` as they were.
    bool Run(const MapPathFinder& finder, int& tx, int& ty) const {
        if (areaIDMask == 0)
            return false;
        const Rings rings(shape, tx, ty, finder.width, finder.height);
        const int64_t inner = rings.Nearest();
        // A radius beyond the farthest ring is cut back, so no time goes into rings that cannot
        // touch the map.
        const int64_t outer = outerRadius ? std::min<int64_t>(rings.Farthest(), *outerRadius) : rings.Farthest();
        // When `outer` is below `inner` no ring is tried: a target 3 cells left of the map with an
        // outer radius of 2 fails at once.
        for (int64_t count = 0; count <= outer - inner; ++count) {
            if (const std::optional<Node2> cell =
                    BestOfRing(finder, rings, outerRadius ? outer - count : inner + count)) {
                tx = cell->x;
                ty = cell->y;
                return true;
            }
        }
        return false;
    }

    std::optional<Node2> BestOfRing(const MapPathFinder& finder, const Rings& rings, int64_t radius) const {
        std::optional<Node2> best;
        rings.ForEachCell(radius, [&](Node2 cell) {
            // The comparison is strict, so of equally near cells the first one visited stays.
            // Testing this before reachability spares the grid lookup for cells that could not win
            // anyway.
            const bool better = !best || (distance && distance(cell, source) < distance(*best, source));
            if (better && finder.RawReachable(cell.x, cell.y, areaIDMask, activeBarrierIDMask))
                best = cell;
        });
        return best;
    }
};

} // namespace

bool MapPathFinder::TryGetNearCPosition(int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx,
                                        InOut<int> ty) const {
    return NearSearch{Shape::Square, areaIDMask, activeBarrierIDMask}.Run(*this, tx, ty);
}

bool MapPathFinder::TryGetNearCPositionFromM(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask,
                                             InOut<int> tx, InOut<int> ty) const {
    return NearSearch{Shape::Square, areaIDMask, activeBarrierIDMask, kManhattan, {sx, sy}}.Run(*this, tx, ty);
}

bool MapPathFinder::TryGetNearCPositionFromC(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask,
                                             InOut<int> tx, InOut<int> ty) const {
    return NearSearch{Shape::Square, areaIDMask, activeBarrierIDMask, kChebyshev, {sx, sy}}.Run(*this, tx, ty);
}

bool MapPathFinder::TryGetNearMPosition(int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx,
                                        InOut<int> ty) const {
    return NearSearch{Shape::Diamond, areaIDMask, activeBarrierIDMask}.Run(*this, tx, ty);
}

bool MapPathFinder::TryGetNearMPositionFromM(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask,
                                             InOut<int> tx, InOut<int> ty) const {
    return NearSearch{Shape::Diamond, areaIDMask, activeBarrierIDMask, kManhattan, {sx, sy}}.Run(*this, tx, ty);
}

bool MapPathFinder::TryGetNearMPositionFromC(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask,
                                             InOut<int> tx, InOut<int> ty) const {
    return NearSearch{Shape::Diamond, areaIDMask, activeBarrierIDMask, kChebyshev, {sx, sy}}.Run(*this, tx, ty);
}

bool MapPathFinder::TryGetNearManhattanFrom(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask,
                                            InOut<int> tx, InOut<int> ty, int targetDistance) const {
    return NearSearch{Shape::Diamond, areaIDMask, activeBarrierIDMask, kManhattan, {sx, sy}, targetDistance}.Run(
        *this, tx, ty);
}

// Chebyshev describes the square rings here; within a ring the cells are still ranked by
// `kManhattan`.
bool MapPathFinder::TryGetNearChebyshevFrom(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask,
                                            InOut<int> tx, InOut<int> ty, int targetDistance) const {
    return NearSearch{Shape::Square, areaIDMask, activeBarrierIDMask, kManhattan, {sx, sy}, targetDistance}.Run(*this,
                                                                                                                tx, ty);
}

} // namespace EditableMap
