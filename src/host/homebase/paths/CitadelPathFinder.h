#pragma once

#include "host/homebase/grid/CitadelData.h"
#include "host/homebase/paths/AStarPathFinder.h"

namespace Morvane::Citadel {

/// Finds paths over the walkable cells of one surface, as it is at the time of each search. Corners are not cut.
class CitadelPathFinder : public RefCounted {
public:
    explicit CitadelPathFinder(CitadelData& citadelData);

    /// The last path with its start and its goal; empty when there was none.
    List<CtNode> pathNodeList;
    List<CtNode> tempPathNodeList;
    /// The centres of its cells. The list is rewritten by each search; the array is a new one.
    List<Vector3> pathVec3List;
    Array<Vector3> pathVec3Array = nullptr;
    /// Gets the number of cells of the path.
    Delegate<void(int)> onPathFindComplete;

    PROPERTY bool allowOblique() const;
    PROPERTY void set_allowOblique(bool value);

    bool Reachable(int x, int y) const;
    /// For a cell that is known to be inside.
    bool RawReachable(int x, int y) const;

    void FindPath(CtNode startNode, CtNode endNode);
    /// Draws up to 2 * `targetDistance` cells around (sx, sy) and gives the first that a path reaches.
    bool TryGetRandomReachable(int sx, int sy, InOut<int> tx, InOut<int> ty, int targetDistance);

private:
    Ref<CitadelData> _citadelData;
    Ref<AStarPathFinder> _aStarPathFinder;
};

} // namespace Morvane::Citadel
