#pragma once

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "engine/math/Vector2Int.h"

/// The A* search of every grid, apart from how its cells are stored. Stored routes and scripts depend on its exact
/// choices: the goal counts as found when it is first seen, and the estimate can exceed the true cost.
namespace navigation {

struct Query {
    Vector2Int start;
    Vector2Int goal;
    /// The neighbours, in the order they are tried.
    std::vector<Vector2Int> offsets;
    int step = 0;
    int oblique = 0;
    bool ignoreCorner = false;
    /// Whether a second search runs from the goal to the start.
    bool bothFind = false;
    /// In iterations; 0 or less means no limit.
    int maxSearchCount = 0;
    bool containsStart = true;
    bool containsEnd = true;
    /// May be set from any thread.
    const std::atomic<bool>* stop = nullptr;
};

inline int StepCost(Vector2Int from, Vector2Int to, int step, int oblique) {
    return from.x != to.x && from.y != to.y ? oblique : step;
}

inline int Estimate(Vector2Int from, Vector2Int to, int step) {
    const int64_t distance = std::abs(int64_t{from.x} - to.x) + std::abs(int64_t{from.y} - to.y);
    return number::WrappingMultiply(step, static_cast<int>(distance));
}

/// A diagonal step also needs the two cells beside it, unless corners are ignored.
template <class CanReach>
bool CanStep(Vector2Int from, Vector2Int to, bool ignoreCorner, const CanReach& canReach) {
    if (!canReach(to.x, to.y))
        return false;
    return from.x == to.x || from.y == to.y || (canReach(from.x, to.y) && canReach(to.x, from.y)) || ignoreCorner;
}

/// Closes the cheapest open cell of one direction and opens or improves its neighbours. True when one of them is
/// that direction's goal.
template <class Frontier>
bool Expand(Frontier& frontier, Vector2Int goal, const std::vector<Vector2Int>& offsets) {
    const auto from = frontier.CloseCheapest();
    for (const Vector2Int offset : offsets) {
        const Vector2Int cell = frontier.CellOf(from) + offset;
        if (!frontier.CanEnter(from, cell))
            continue;
        const int cost = frontier.CostVia(from, cell);
        if (!frontier.IsOpen(cell))
            frontier.Open(cell, from, cost, goal);
        else if (cost < frontier.CostOf(cell))
            frontier.Improve(cell, from, cost, goal);
        if (cell == goal)
            return true;
    }
    return false;
}

enum class Winner { None, Forward, Backward };

/// The two directions take turns and never meet: the first to see its own goal wins.
template <class Frontier>
Winner Race(Frontier& forward, Frontier& backward, const Query& query) {
    if (query.start == query.goal)
        return Winner::None;
    forward.Begin(query.start);
    if (query.bothFind)
        backward.Begin(query.goal);
    for (int64_t count = 0; query.maxSearchCount <= 0 || count < query.maxSearchCount; ++count) {
        if (forward.IsExhausted() || (query.bothFind && backward.IsExhausted()))
            break;
        if (query.stop->load(std::memory_order_relaxed))
            break;
        if (Expand(forward, query.goal, query.offsets))
            return Winner::Forward;
        if (query.bothFind && Expand(backward, query.start, query.offsets))
            return Winner::Backward;
    }
    return Winner::None;
}

/// Turns a chain of parents, which runs from the goal when `fromGoal`, into the path from the start.
template <class Cell>
void FinishPath(std::vector<Cell>& chain, bool fromGoal, bool containsStart, bool containsEnd) {
    if (fromGoal)
        std::reverse(chain.begin(), chain.end());
    if (!containsEnd && !chain.empty())
        chain.pop_back();
    if (!containsStart && !chain.empty())
        chain.erase(chain.begin());
}

} // namespace navigation
