#pragma once

#include "host/navigation/worldmap/AStarPointMap.h"

namespace navigation {
class SearchWorker;
}

namespace EditableMap {

/// Finds paths and reachable cells on a grid of area bits with barrier counts, at once or on a worker thread.
class MapPathFinder : public RefCounted {
public:
    explicit MapPathFinder(const Array2D<uint8_t>& area);
    ~MapPathFinder() override;

    READONLY Ref<AStarPointMap> astarPointMap;
    Array2D<uint8_t> area;
    READONLY int width = 0;
    READONLY int height = 0;
    /// The area bits that searches may enter.
    int64_t curFinderAreaMask = 0;
    /// A cell whose count is not 0 is blocked.
    Array2D<uint8_t> activeBarrierCount;
    bool ignoreCornerBlock = false;
    bool bothFind = true;
    /// In iterations; 0 or less means no limit.
    int maxSearchCount = 0;
    bool foundContainsStartNode = true;
    bool foundContainsEndNode = true;
    /// The last path, from its start; empty when there was none.
    List<Node2> pathNodeList;
    /// Gets the number of cells of the path, on the main thread.
    Delegate<void(int)> onPathFindComplete;
    Node2 startNode;
    Node2 endNode;

    /// From the start of a search until its result is delivered or it is stopped.
    PROPERTY bool busying() const;

    /// The results of `StartFindPath` are delivered only between `Init` and `Reset`.
    void Init();
    /// Also drops `onPathFindComplete`; a running search goes on.
    void Reset();

    virtual bool Reachable(int x, int y) const;
    /// Any barrier blocks, whatever `activeBarrierIDMask` holds.
    virtual bool Reachable(int x, int y, int64_t areaIDMask, int64_t activeBarrierIDMask) const;
    /// For a cell that is known to be inside.
    bool RawReachable(int x, int y, int64_t areaIDMask, int64_t activeBarrierIDMask) const;

    /// Counts are kept modulo 256.
    int GetActiveBarrier(int x, int y) const;
    void SetActiveBarrier(int x, int y, int value);
    int ChangeActiveBarrier(int x, int y, int delta);

    /// Both are false only when the finder is busy.
    bool FindPath(Node2 start, Node2 end);
    /// Searches the grid as it is now: later edits do not reach the worker.
    bool StartFindPath(Node2 start, Node2 end);
    /// A stopped search never calls back.
    void StopFindPath();
    bool GetPathPos(int index, Out<int> x, Out<int> y) const;

    /// These move the target (tx, ty) to a reachable cell of the nearest ring around it that has one. The rings are
    /// squares ("C") or diamonds ("M"). Within a ring the plain forms take the first cell, and the others the one
    /// nearest to the source (sx, sy) by Manhattan ("FromM") or Chebyshev ("FromC") distance.
    bool TryGetNearCPosition(int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx, InOut<int> ty) const;
    bool TryGetNearMPosition(int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx, InOut<int> ty) const;
    bool TryGetNearCPositionFromM(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx,
                                  InOut<int> ty) const;
    bool TryGetNearCPositionFromC(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx,
                                  InOut<int> ty) const;
    bool TryGetNearMPositionFromM(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx,
                                  InOut<int> ty) const;
    bool TryGetNearMPositionFromC(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx,
                                  InOut<int> ty) const;
    /// These take the rings from `targetDistance` inward, and within one the least Manhattan distance to the source.
    bool TryGetNearManhattanFrom(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx,
                                 InOut<int> ty, int targetDistance) const;
    bool TryGetNearChebyshevFrom(int sx, int sy, int64_t areaIDMask, int64_t activeBarrierIDMask, InOut<int> tx,
                                 InOut<int> ty, int targetDistance) const;

    /// The per-frame check: delivers a finished search.
    void DeliverResult();

private:
    bool HasGridsOfItsSize() const;
    void StopWorker();

    bool _busying = false;
    bool _inited = false;
    /// Whether the worker's result is still wanted.
    bool m_awaitsWorker = false;
    std::unique_ptr<navigation::SearchWorker> m_worker;
};

} // namespace EditableMap
