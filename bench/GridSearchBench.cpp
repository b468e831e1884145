/*
 * Compares `MapPathFinder` with a bare version of the same search on random grids and a maze.
 * `CompareSearch` hands one grid to both, times them, and then requires identical paths and no
 * allocations on a repeated search. Identical paths depend on identical tie-breaking, so the order
 * of the neighbours, the costs and the placement among equals in `BareSearch` are all part of the
 * comparison. Cells are numbered x * height + y throughout.
 */
#include <algorithm>
#include <random>

#include "bench/Bench.h"
#include "host/navigation/worldmap/MapPathFinder.h"

using EditableMap::MapPathFinder;
using EditableMap::Node2;

namespace {

/// The same search, written bare: costs 5 and 7, the goal found when it is first seen, two directions that take
/// turns, and an open list sorted by insertion with the cheapest last and the newest first among equals. Like the
/// work side it keeps its arrays from search to search and marks what a search has seen with its number.
class BareSearch {
public:
    BareSearch(int width, int height, const std::vector<bool>& passable)
        : m_width(width), m_height(height), m_passable(passable.begin(), passable.end()), m_forward(*this),
          m_backward(*this) {}

    // The two directions do not meet in the middle: each looks for the other's first cell on its
    // own. If one runs out of cells, its region is closed and there is no path, so the result is
    // empty; it is also empty when start and goal are the same cell. The returned reference is to
    // `m_path`, which the next call overwrites.
    const std::vector<Node2>& Find(Node2 start, Node2 goal, bool bothFind) {
        m_start = Index(start);
        m_goal = Index(goal);
        m_path.clear();
        m_forward.Reset(m_start);
        m_backward.Reset(m_goal);
        for (;;) {
            if (m_forward.open.empty() || (bothFind && m_backward.open.empty()))
                return m_path;
            if (m_forward.Expand(m_goal))
                return Path(m_forward, m_goal, true);
            if (bothFind && m_backward.Expand(m_start))
                return Path(m_backward, m_start, false);
        }
    }

private:
    struct Open {
        int f;
        int cell;
    };

    struct Direction {
        // Sizes its arrays from the owner's `m_passable`, which therefore has to be declared
        // before both directions.
        explicit Direction(BareSearch& owner)
            : search(owner), mark(owner.m_passable.size()), f(owner.m_passable.size()), g(owner.m_passable.size()),
              parent(owner.m_passable.size()) {}

        /// A cell is open in this search when its mark is `opened`, closed when it is one more, and unseen below.
        void Reset(int first) {
            // Stepping by 2 makes every old mark stale without clearing the array: the first
            // search uses 2 for open and 3 for closed, the second 4 and 5.
            opened += 2;
            open.clear();
            mark[first] = opened;
            g[first] = f[first] = 0;
            parent[first] = -1;
            open.push_back({0, first});
        }

        // Binary search in [low, high) of a list that falls in f, returning the first position
        // whose f is below `total`. With 20, 15, 15, 10 and a total of 15 it returns 3, behind the
        // equals, so the newest of them is popped first.
        int Place(int total, int low, int high) const {
            for (--high; low <= high;) {
                const int middle = (low + high) / 2;
                if (open[middle].f >= total)
                    low = middle + 1;
                else
                    high = middle - 1;
            }
            return low;
        }

        // Restores the order after the entry's f has changed, by rotating it into place. If 18 in
        // 20, 18, 15, 10 drops to 12, the list becomes 20, 15, 12, 10. An entry inside the list
        // whose new f merely equals that of the entry after it stays where it is.
        void Update(int index) {
            const int count = static_cast<int>(open.size());
            const auto at = open.begin() + index;
            if (index == count - 1 || (index > 0 && at[-1].f < at->f))
                std::rotate(open.begin() + Place(at->f, 0, index), at, at + 1);
            else if (index == 0 || at[1].f > at->f)
                std::rotate(at, at + 1, open.begin() + Place(at->f, index + 1, count));
        }

        // Start and goal pass even when the grid marks them as blocked.
        bool Passes(int x, int y) const {
            if (x < 0 || y < 0 || x >= search.m_width || y >= search.m_height)
                return false;
            const int cell = x * search.m_height + y;
            return search.m_passable[cell] || cell == search.m_start || cell == search.m_goal;
        }

        // Closes the cheapest open cell and looks at its neighbours, returning true once `target`
        // is among them. The open list must not be empty, which `Find` checks beforehand.
        bool Expand(int target) {
            const int from = open.back().cell;
            open.pop_back();
            mark[from] = opened + 1;
            const int fx = from / search.m_height, fy = from % search.m_height;
            const int tx = target / search.m_height, ty = target % search.m_height;
            static constexpr int kOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                                   {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
            for (const auto& offset : kOffsets) {
                const int x = fx + offset[0], y = fy + offset[1];
                const int cell = x * search.m_height + y;
                // `Passes` has to come first, because `cell` may lie outside the arrays until the
                // bounds are checked.
                if (!Passes(x, y) || mark[cell] == opened + 1)
                    continue;
                const bool diagonal = x != fx && y != fy;
                // A diagonal step needs both cells beside it to pass, so a path does not cut
                // corners.
                if (diagonal && !(Passes(fx, y) && Passes(x, fy)))
                    continue;
                const int cost = g[from] + (diagonal ? 7 : 5);
                if (mark[cell] != opened) {
                    mark[cell] = opened;
                    g[cell] = cost;
                    // The estimate can exceed the real cost: a goal one diagonal step away costs 7
                    // but is estimated at 10. The path is thus not guaranteed to be the cheapest.
                    f[cell] = cost + 5 * (std::abs(x - tx) + std::abs(y - ty));
                    parent[cell] = from;
                    open.insert(open.begin() + Place(f[cell], 0, static_cast<int>(open.size())), {f[cell], cell});
                } else if (cost < g[cell]) {
                    // Finds the cell by its old f, so `f[cell]` must not change before this.
                    // `Place` points just behind the entries with that f, and the loop walks back
                    // through them.
                    int index = Place(f[cell], 0, static_cast<int>(open.size())) - 1;
                    while (open[index].cell != cell)
                        --index;
                    // f minus g is the estimate, so this line has to precede the update of g. With
                    // f = 42, g = 12 and a new cost of 10, f becomes 40.
                    f[cell] = cost + (f[cell] - g[cell]);
                    g[cell] = cost;
                    parent[cell] = from;
                    open[index].f = f[cell];
                    Update(index);
                }
                if (cell == target)
                    return true;
            }
            return false;
        }

        BareSearch& search;
        uint32_t opened = 0;
        std::vector<uint32_t> mark;
        std::vector<int> f;
        std::vector<int> g;
        std::vector<int> parent;
        std::vector<Open> open;
    };

    int Index(Node2 cell) const { return cell.x * m_height + cell.y; }

    // Follows the parents until the -1 of the first cell. The forward search yields the path from
    // goal to start, which is reversed; the backward one already yields it from start to goal.
    const std::vector<Node2>& Path(const Direction& direction, int last, bool fromGoal) {
        for (int cell = last; cell >= 0; cell = direction.parent[cell])
            m_path.emplace_back(cell / m_height, cell % m_height);
        if (fromGoal)
            std::reverse(m_path.begin(), m_path.end());
        return m_path;
    }

    int m_width;
    int m_height;
    std::vector<uint8_t> m_passable;
    int m_start = 0;
    int m_goal = 0;
    Direction m_forward;
    Direction m_backward;
    std::vector<Node2> m_path;
};

struct Grid {
    int width;
    int height;
    std::vector<bool> open;

    // Open cells get the value 1, the same as the finder's area mask.
    Ref<MapPathFinder> Finder() const {
        Array2D<uint8_t> area(width, height);
        for (size_t index = 0; index < open.size(); ++index)
            area.items()[index] = open[index] ? 1 : 0;
        auto finder = New<MapPathFinder>(area);
        finder->curFinderAreaMask = 1;
        return finder;
    }
};

// About three quarters of the cells are open, and the fixed seed gives the same grid on every run.
Grid Scattered(int size, unsigned seed) {
    Grid grid{size, size, std::vector<bool>(static_cast<size_t>(size * size))};
    std::mt19937 random(seed);
    for (size_t index = 0; index < grid.open.size(); ++index)
        grid.open[index] = random() % 100 >= 25;
    return grid;
}

/// Walls across every fourth column, with the gap at the bottom and the top in turn.
Grid Maze(int size) {
    Grid grid{size, size, std::vector<bool>(static_cast<size_t>(size * size), true)};
    // Column 2 is open only at y = size - 1 and column 6 only at y = 0, so a path has to run the
    // full height between walls.
    for (int x = 2; x < size; x += 4) {
        for (int y = 0; y < size; ++y)
            grid.open[static_cast<size_t>(x * size + y)] = (x / 4) % 2 == 0 ? y == size - 1 : y == 0;
    }
    return grid;
}

// Takes the grid by value because it opens the start cell in its own copy.
void CompareSearch(const std::string& name, Grid grid, Node2 start, Node2 goal, bool expectPath, bool bothFind = true) {
    grid.open[static_cast<size_t>(start.x * grid.height + start.y)] = true;
    const Ref<MapPathFinder> finder = grid.Finder();
    finder->bothFind = bothFind;
    BareSearch bare(grid.width, grid.height, grid.open);
    const std::vector<Node2>* floorPath = nullptr;
    bench::Compare(
        name, 1.5, [&] { finder->FindPath(start, goal); }, [&] { floorPath = &bare.Find(start, goal, bothFind); });
    bench::Check(finder->pathNodeList.items() == *floorPath, name + ": the same path as the bare search");
    bench::Check(floorPath->empty() != expectPath, name + ": a path exactly when there is one");
    // Earlier runs have already grown the arrays, so the same search should find enough room in
    // them.
    bench::Check(bench::Allocations([&] { finder->FindPath(start, goal); }) == 0,
                 name + ": a repeated search allocates nothing");
    bench::Check(bench::Allocations([&] { bare.Find(start, goal, bothFind); }) == 0,
                 name + ": a repeated bare search allocates nothing");
}

} // namespace

BENCH(GridSearch) {
    CompareSearch("a search on 128 x 128 that reaches the goal", Scattered(128, 5), {0, 0}, {127, 120}, true);

    Grid walled = Scattered(128, 6);
    // Closes the eight cells around (91, 91) and leaves that one open. A search from the goal
    // would run out after a single cell.
    for (int x = 90; x <= 92; ++x)
        for (int y = 90; y <= 92; ++y)
            walled.open[static_cast<size_t>(x * 128 + y)] = x == 91 && y == 91;
    // From one side only, so that the whole region is searched.
    CompareSearch("a search on 128 x 128 that cannot reach it", walled, {0, 0}, {91, 91}, false, false);

    CompareSearch("a search through a 512 x 512 maze", Maze(512), {0, 0}, {511, 511}, true);
}
