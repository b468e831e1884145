#pragma once

#include <memory_resource>
#include <unordered_map>

#include "host/navigation/astar/BinarySortedList.h"
#include "host/navigation/astar/Search.h"

namespace navigation {

/// One direction of a search on point objects, for grids of unknown size and for patched operations: every decision
/// is an operation of `Engine` or of the open list. Any of those may run a script, so no iterator is held across one.
template <class Engine, class Point, class Cell>
class PointFrontier {
public:
    /// A reach test without bounds would otherwise search until memory ends.
    static constexpr size_t kMaxPoints = 1 << 20;

    PointFrontier(Engine& engine, const Query& query) : m_engine(engine), m_query(query) {}

    void Begin(Vector2Int cell) { Enlist(cell, m_engine.TakePoint(ToCell(cell))); }
    bool IsExhausted() const { return m_openList->Count() == 0; }

    Ref<Point> CloseCheapest() {
        Ref<Point> point = m_openList->LastItem();
        m_openList->RemoveLast();
        m_seen[CellOf(point)] = nullptr;
        m_engine.PreRecycleAStarPoint(*point);
        return point;
    }

    static Vector2Int CellOf(const Ref<Point>& point) { return {point->x, point->y}; }

    bool CanEnter(const Ref<Point>& from, Vector2Int cell) const {
        const bool closed = m_seen.contains(cell) && !IsOpen(cell);
        return !closed && m_engine.CanReach(*from, cell.x, cell.y, m_query.ignoreCorner);
    }
    int CostVia(const Ref<Point>& from, Vector2Int cell) const { return m_engine.CalcG(*from, ToCell(cell)); }
    bool IsOpen(Vector2Int cell) const { return static_cast<bool>(OpenPoint(cell)); }
    int CostOf(Vector2Int cell) const { return OpenPoint(cell)->g; }

    void Open(Vector2Int cell, const Ref<Point>& from, int cost, Vector2Int goal) {
        const Ref<Point> point = m_engine.TakePoint(ToCell(cell));
        point->parent = from;
        point->g = cost;
        point->UpdateF(number::WrappingAdd(cost, m_engine.CalcH(*point, ToCell(goal))));
        Enlist(cell, point);
    }

    void Improve(Vector2Int cell, const Ref<Point>& from, int cost, Vector2Int /*goal*/) {
        const Ref<Point> point = OpenPoint(cell);
        const int index = m_openList->GetItemIndex(*point);
        point->parent = from;
        point->UpdateF(number::WrappingAdd(cost, number::WrappingSubtract(point->f, point->g)));
        point->g = cost;
        m_openList->UpdateItem(index);
    }

    /// Absent for a cell that is closed or unseen.
    Ref<Point> OpenPoint(Vector2Int cell) const {
        const auto found = m_seen.find(cell);
        return found == m_seen.end() ? nullptr : found->second;
    }

    void Clear() {
        for (int index = 0; index < m_openList->Count(); ++index)
            m_engine.PreRecycleAStarPoint(*m_openList->Get(index));
        m_openList->Clear();
        m_seen.clear();
    }

private:
    static Cell ToCell(Vector2Int cell) { return {cell.x, cell.y}; }

    void Enlist(Vector2Int cell, const Ref<Point>& point) {
        if (m_seen.size() >= kMaxPoints)
            throw RangeError("the search has visited " + std::to_string(kMaxPoints) + " cells without an end");
        m_seen[cell] = point;
        m_openList->AddItem(*point);
    }

    Engine& m_engine;
    const Query& m_query;
    Ref<BinarySortedList<Point>> m_openList = New<BinarySortedList<Point>>();
    /// Keeps the map's nodes for the next search.
    std::pmr::unsynchronized_pool_resource m_nodes;
    /// An open cell has its point, a closed one none.
    std::pmr::unordered_map<Vector2Int, Ref<Point>> m_seen{&m_nodes};
};

} // namespace navigation
