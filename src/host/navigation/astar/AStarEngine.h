#pragma once

#include <functional>
#include <memory>

#include "host/navigation/astar/FlatSearch.h"
#include "host/navigation/astar/PointFrontier.h"
#include "host/navigation/astar/SearchPoint.h"

namespace navigation {

template <class Class, patch::Name... Operations>
bool AnyPatched() {
    return (patch::slot<Class, Operations>.IsPatched() || ...);
}

/// Runs a query straight on the cells behind an engine's reach test. It gives nothing when it cannot stand in for
/// that test now.
using DirectSearch = std::function<std::optional<bool>(FlatSearch& search, const Query& query)>;

} // namespace navigation

/// A* over the cells that a reach test admits; the base of the exploration map's engine and of the home base's.
/// It works on point objects through its own operations. While none of those is patched and the grid is known,
/// `FindPathNodeList` finds the same path in flat arrays instead. Main thread only.
template <class Point, class Cell>
class AStarEngine : public RefCounted {
public:
    /// The costs of a straight and of a diagonal step that a new engine starts with.
    static inline int Step = 5;
    static inline int Oblique = 7;
    READONLY static inline Array<Cell> RoundPositionDeltaArray{{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                                               {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
    READONLY static inline Array<Cell> CrossPositionDeltaArray{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

    /// The neighbours, in the order they are tried.
    Array<Cell> deltaPositionArray = RoundPositionDeltaArray;

    PROPERTY int step() const {
        PATCH_HOOK(AStarEngine, "get_step", int, this);
        return _step;
    }
    PROPERTY void set_step(int value) {
        PATCH_HOOK(AStarEngine, "set_step", void, this, value);
        _step = value;
    }
    PROPERTY int oblique() const {
        PATCH_HOOK(AStarEngine, "get_oblique", int, this);
        return _oblique;
    }
    PROPERTY void set_oblique(int value) {
        PATCH_HOOK(AStarEngine, "set_oblique", void, this, value);
        _oblique = value;
    }
    PROPERTY bool allowOblique() const {
        PATCH_HOOK(AStarEngine, "get_allowOblique", bool, this);
        return deltaPositionArray == RoundPositionDeltaArray;
    }
    PROPERTY void set_allowOblique(bool value) {
        PATCH_HOOK(AStarEngine, "set_allowOblique", void, this, value);
        deltaPositionArray = value ? RoundPositionDeltaArray : CrossPositionDeltaArray;
    }
    /// Whether points are pooled. Switching it off empties the pools.
    PROPERTY bool cachePointMode() const {
        PATCH_HOOK(AStarEngine, "get_cachePointMode", bool, this);
        return _cachePointMode;
    }
    PROPERTY void set_cachePointMode(bool value) {
        PATCH_HOOK(AStarEngine, "set_cachePointMode", void, this, value);
        _cachePointMode = value;
        if (!value)
            _preRecycledPoint = _recycledPoint = {};
    }

    /// The start and the goal of the running search always pass.
    virtual bool CanReach(int x, int y) {
        PATCH_HOOK(AStarEngine, "CanReach", bool, this, x, y);
        return Vector2Int(x, y) == m_query.start || Vector2Int(x, y) == m_query.goal || _reachableFunc(x, y);
    }
    bool CanReach(const Point& start, int x, int y, bool ignoreCorner) {
        PATCH_HOOK(AStarEngine, "CanReach", bool, this, start, x, y, ignoreCorner);
        const auto canReach = [this](int cellX, int cellY) { return CanReach(cellX, cellY); };
        return navigation::CanStep({start.x, start.y}, {x, y}, ignoreCorner, canReach);
    }
    int CalcG(const Point& start, Cell end) const {
        PATCH_HOOK(AStarEngine, "CalcG", int, this, start, end);
        return number::WrappingAdd(start.g, navigation::StepCost({start.x, start.y}, end, _step, _oblique));
    }
    int CalcH(const Point& start, Cell end) const {
        PATCH_HOOK(AStarEngine, "CalcH", int, this, start, end);
        return navigation::Estimate({start.x, start.y}, end, _step);
    }

    /// Writes the path into the list, which is left empty when there is none. A start that is the goal has none.
    bool FindPathNodeList(Cell start, Cell end, List<Cell> pathNodeList, bool ignoreCornerBlock, bool bothFind,
                          int maxSearchCount = 0, bool containsStart = true, bool containsEnd = true) {
        PATCH_HOOK(AStarEngine, "FindPathNodeList", bool, this, start, end, pathNodeList, ignoreCornerBlock, bothFind,
                   maxSearchCount, containsStart, containsEnd);
        if (!pathNodeList)
            return false;
        if (m_direct && !IsAnyStepPatched()) {
            Prepare(start, end, ignoreCornerBlock, bothFind, maxSearchCount);
            m_query.containsStart = containsStart;
            m_query.containsEnd = containsEnd;
            if (const std::optional<bool> found = m_direct(m_flat, m_query)) {
                m_flat.CopyPath(pathNodeList.items());
                return *found;
            }
        }
        bool isReverse = false;
        const Ref<Point> endPoint = FindPath(start, end, ignoreCornerBlock, bothFind, maxSearchCount, isReverse);
        if (endPoint)
            GenerateNodeList(endPoint, pathNodeList, isReverse, containsStart, containsEnd);
        else
            pathNodeList.Clear();
        RecycleAll();
        return static_cast<bool>(endPoint);
    }

    /// The last point of the winning direction; `isReverse` when its parents lead from the goal to the start. They
    /// stay as they are until the points are recycled.
    Ref<Point> FindPath(Cell start, Cell end, bool ignoreCornerBlock, bool bothFind, int maxSearchCount,
                        Out<bool> isReverse) {
        PATCH_HOOK(AStarEngine, "FindPath", Ref<Point>, this, start, end, ignoreCornerBlock, bothFind, maxSearchCount,
                   patch::AsOut(isReverse));
        Prepare(start, end, ignoreCornerBlock, bothFind, maxSearchCount);
        const Searching searching(m_searching);
        ClearPoints();
        const navigation::Winner winner = navigation::Race(m_forward, m_backward, m_query);
        isReverse = winner == navigation::Winner::Forward;
        Ref<Point> found;
        if (winner != navigation::Winner::None)
            found = isReverse ? m_forward.OpenPoint(end) : m_backward.OpenPoint(start);
        ClearPoints();
        return found;
    }

    /// Rewrites `nodeList`, or a new list, as the path from the start to the goal.
    List<Cell> GenerateNodeList(const Ref<Point>& endPoint, const List<Cell>& nodeList, bool isReverse,
                                bool containsStart = true, bool containsEnd = true) const {
        PATCH_HOOK(AStarEngine, "GenerateNodeList", List<Cell>, this, endPoint, nodeList, isReverse, containsStart,
                   containsEnd);
        const List<Cell> path = nodeList ? nodeList : List<Cell>();
        path.Clear();
        for (const Point* point = endPoint.get(); point; point = point->parent.get()) {
            if (path.items().size() > Frontier::kMaxPoints)
                throw StateError("the parents of the point form a circle");
            path.Add({point->x, point->y});
        }
        navigation::FinishPath(path.items(), isReverse, containsStart, containsEnd);
        return path;
    }

    /// Marks a point for reuse once the points are recycled.
    void PreRecycleAStarPoint(Point& point) {
        PATCH_HOOK(AStarEngine, "PreRecycleAStarPoint", void, this, point);
        if (_cachePointMode)
            _preRecycledPoint.emplace_back(&point);
    }
    void PreRecycleAStarPoints(const List<Ref<Point>>& points) {
        PATCH_HOOK(AStarEngine, "PreRecycleAStarPoints", void, this, points);
        for (const Ref<Point>& point : points)
            PreRecycleAStarPoint(*point);
    }
    /// Forgets the open and closed cells of both directions.
    void ClearPoints() {
        PATCH_HOOK(AStarEngine, "ClearPoints", void, this);
        m_forward.Clear();
        m_backward.Clear();
    }

    /// Tells the engine how to search the grid behind its reach test.
    NATIVE_ONLY void SetDirectSearch(navigation::DirectSearch search) { m_direct = std::move(search); }

    /// Copies the engine's neighbours and costs into a query.
    NATIVE_ONLY void Configure(navigation::Query& query) const {
        query.offsets.assign(deltaPositionArray.items().begin(), deltaPositionArray.items().end());
        query.step = _step;
        query.oblique = _oblique;
    }

protected:
    AStarEngine() = default;

    /// Each engine has the pool's two operations under names of its own, which it calls from these.
    NATIVE_ONLY virtual Ref<Point> TakePoint(Cell cell) = 0;
    NATIVE_ONLY virtual void RecycleAll() = 0;

    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    Ref<Point> TakeFromPool(Cell cell) {
        if (_recycledPoint.empty())
            return New<Point>(cell);
        Ref<Point> point = std::move(_recycledPoint.back());
        _recycledPoint.pop_back();
        point->Reset(cell.x, cell.y);
        return point;
    }

    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void ReturnToPool() {
        std::move(_preRecycledPoint.rbegin(), _preRecycledPoint.rend(), std::back_inserter(_recycledPoint));
        _preRecycledPoint.clear();
    }

    /// Whether a script has replaced an operation that the search on points calls.
    NO_PATCH("tells whether a script patched a step, so that the search can take its native path")
    virtual bool IsAnyStepPatched() const {
        using navigation::AnyPatched;
        return AnyPatched<AStarEngine, "FindPath", "CanReach", "CalcG", "CalcH", "GenerateNodeList", "ClearPoints",
                          "PreRecycleAStarPoint">() ||
               AnyPatched<SearchPoint<Point, Cell>, "CompareTo", "Equals", "UpdateF", "Reset">() ||
               AnyPatched<BinarySortedList<Point>, "AddItem", "UpdateItem", "GetItemIndex", "get_LastItem",
                          "RemoveLast">();
    }

    Delegate<bool(int, int)> _reachableFunc;
    std::atomic<bool> m_stop = false;

private:
    using Frontier = navigation::PointFrontier<AStarEngine, Point, Cell>;
    friend Frontier;

    struct NATIVE_ONLY Searching {
        explicit Searching(bool& searching) : flag(searching) { flag = true; }
        ~Searching() { flag = false; }

        bool& flag;
    };

    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void Prepare(Cell start, Cell end, bool ignoreCorner, bool bothFind, int maxSearchCount) {
        if (m_searching)
            throw StateError("a search was started from inside a search of the same engine");
        Configure(m_query);
        m_query.start = start;
        m_query.goal = end;
        m_query.ignoreCorner = ignoreCorner;
        m_query.bothFind = bothFind;
        m_query.maxSearchCount = maxSearchCount;
        m_query.stop = &m_stop;
        m_stop = false;
    }

    int _step = Step;
    int _oblique = Oblique;
    bool _cachePointMode = true;
    std::vector<Ref<Point>> _preRecycledPoint;
    std::vector<Ref<Point>> _recycledPoint;

    navigation::Query m_query;
    Frontier m_forward{*this, m_query};
    Frontier m_backward{*this, m_query};
    bool m_searching = false;
    navigation::DirectSearch m_direct;
    navigation::FlatSearch m_flat;
};
