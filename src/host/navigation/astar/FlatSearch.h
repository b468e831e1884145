#pragma once

#include "host/navigation/astar/Search.h"
#include "host/navigation/astar/SortedItems.h"

namespace navigation {

/// The search on a grid of known size, in flat arrays that are kept from one search to the next. It touches nothing
/// but itself and what the reach test reads, so it may run on any thread.
class FlatSearch {
public:
    /// `passable(index)` tests the cell x * height + y, and is asked only about cells of the grid.
    template <class Passable>
    bool Run(const Query& query, int width, int height, Passable passable) {
        const Grid grid{query.start, query.goal, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
        Frontier<Passable> forward{m_forward, grid, query, passable};
        Frontier<Passable> backward{m_backward, grid, query, passable};
        const Winner winner = Race(forward, backward, query);
        m_path.clear();
        if (winner == Winner::None)
            return false;
        const bool fromGoal = winner == Winner::Forward;
        const std::vector<Visit>& visits = (fromGoal ? m_forward : m_backward).visits;
        for (uint32_t slot = grid.SlotOf(fromGoal ? query.goal : query.start); slot != kNone;
             slot = visits[slot].parent)
            m_path.push_back(grid.CellAt(slot));
        FinishPath(m_path, fromGoal, query.containsStart, query.containsEnd);
        return true;
    }

    /// The result of the last run, from the start to the goal.
    template <class Cell>
    void CopyPath(std::vector<Cell>& cells) const {
        cells.clear();
        for (const Vector2Int cell : m_path)
            cells.emplace_back(cell.x, cell.y);
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    /// The start and the goal may lie outside, so two slots for them follow those of the cells.
    struct Grid {
        Vector2Int start;
        Vector2Int goal;
        uint32_t width;
        uint32_t height;

        uint32_t CellCount() const { return width * height; }
        bool Contains(int x, int y) const {
            return static_cast<uint32_t>(x) < width && static_cast<uint32_t>(y) < height;
        }
        uint32_t IndexOf(int x, int y) const { return static_cast<uint32_t>(x) * height + static_cast<uint32_t>(y); }
        uint32_t SlotOf(Vector2Int cell) const {
            if (Contains(cell.x, cell.y)) [[likely]]
                return IndexOf(cell.x, cell.y);
            return CellCount() + (cell == start ? 0 : 1);
        }
        Vector2Int CellAt(uint32_t slot) const {
            if (slot >= CellCount())
                return slot == CellCount() ? start : goal;
            return {static_cast<int>(slot / height), static_cast<int>(slot % height)};
        }
    };

    struct Visit {
        /// The search's mark while the cell is open, one more once it is closed; anything else means unseen.
        uint32_t mark = 0;
        int cost = 0;
        uint32_t parent = kNone;
    };

    /// Small, since keeping the list sorted moves many of them.
    struct OpenCell {
        int total;
        uint32_t slot;
    };

    struct Storage {
        std::vector<Visit> visits;
        /// The cheapest is last.
        std::vector<OpenCell> open;
        uint32_t mark = 0;
    };

    template <class Passable>
    struct Frontier {
        struct Closed {
            Vector2Int cell;
            uint32_t slot;
            int cost;
        };

        static constexpr auto Compare = [](const OpenCell& a, const OpenCell& b) {
            return a.total < b.total ? 1 : a.total == b.total ? 0 : -1;
        };

        Storage& storage;
        const Grid grid;
        const Query& query;
        const Passable passable;

        Visit& At(Vector2Int cell) const { return storage.visits[grid.SlotOf(cell)]; }

        void Begin(Vector2Int cell) {
            storage.mark += 2;
            if (storage.visits.size() != grid.CellCount() + 2 || storage.mark == 0) {
                storage.visits.assign(grid.CellCount() + 2, {});
                storage.mark = 2;
            }
            At(cell) = {storage.mark, 0, kNone};
            storage.open.assign(1, {0, grid.SlotOf(cell)});
        }

        bool IsExhausted() const { return storage.open.empty(); }

        Closed CloseCheapest() {
            const uint32_t slot = storage.open.back().slot;
            storage.open.pop_back();
            Visit& visit = storage.visits[slot];
            visit.mark = storage.mark + 1;
            return {grid.CellAt(slot), slot, visit.cost};
        }

        static Vector2Int CellOf(const Closed& from) { return from.cell; }

        /// A cell off the grid shares the goal's slot, and is refused whichever way that is marked.
        bool CanEnter(const Closed& from, Vector2Int cell) const {
            return At(cell).mark != storage.mark + 1 && CanStep(from.cell, cell, query.ignoreCorner, [&](int x, int y) {
                       return (grid.Contains(x, y) && passable(grid.IndexOf(x, y))) || Vector2Int(x, y) == grid.goal ||
                              Vector2Int(x, y) == grid.start;
                   });
        }

        int CostVia(const Closed& from, Vector2Int cell) const {
            return number::WrappingAdd(from.cost, StepCost(from.cell, cell, query.step, query.oblique));
        }
        bool IsOpen(Vector2Int cell) const { return At(cell).mark == storage.mark; }
        int CostOf(Vector2Int cell) const { return At(cell).cost; }
        int Total(Vector2Int cell, int cost, Vector2Int goal) const {
            return number::WrappingAdd(cost, Estimate(cell, goal, query.step));
        }

        void Open(Vector2Int cell, const Closed& from, int cost, Vector2Int goal) {
            At(cell) = {storage.mark, cost, from.slot};
            sorted::Add(storage.open, OpenCell{Total(cell, cost, goal), grid.SlotOf(cell)}, Compare);
        }

        void Improve(Vector2Int cell, const Closed& from, int cost, Vector2Int goal) {
            const int index =
                sorted::IndexOf(storage.open, OpenCell{Total(cell, CostOf(cell), goal), grid.SlotOf(cell)}, Compare,
                                [](const OpenCell& a, const OpenCell& b) { return a.slot == b.slot; });
            At(cell) = {storage.mark, cost, from.slot};
            storage.open[index].total = Total(cell, cost, goal);
            sorted::Update(storage.open, index, Compare);
        }
    };

    Storage m_forward;
    Storage m_backward;
    std::vector<Vector2Int> m_path;
};

} // namespace navigation
