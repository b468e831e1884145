/*
 * Finds paths over the walkable cells of a surface and turns them into world points. The finder
 * can ask Reachable cell by cell or use a direct search that reads the surface's area itself, so
 * both have to apply the same walkable test. FindPath leaves its results in the member lists and
 * then reports the count.
 */
#include "host/homebase/paths/CitadelPathFinder.h"

#include "engine/math/Random.h"
#include "host/grids/Grids.h"

namespace Morvane::Citadel {
namespace {

navigation::DirectSearch SearchOf(const Ref<CitadelData>& surface) {
    return [surface](navigation::FlatSearch& search, const navigation::Query& query) -> std::optional<bool> {
        const CtNode size = surface->size;
        // The direct search calls none of these methods, so it declines when one is patched. It
        // also declines when the area does not match the size, because the words below are read
        // without a range check.
        if (!grids::HasSize(surface->area, size.x, size.y) ||
            navigation::AnyPatched<CitadelPathFinder, "Reachable", "RawReachable">() ||
            navigation::AnyPatched<CitadelData, "IsVaildXy", "CanWalk">())
            return std::nullopt;
        return search.Run(query, size.x, size.y, [words = surface->area.items().data()](uint32_t index) {
            return (words[index] & CitadelData::kWalkable) != 0;
        });
    };
}

// Wrapping keeps extreme coordinates clear of signed overflow; a cell that lands off the grid is
// turned down by Reachable.
int RandomAround(int centre, int distance) {
    return Random::Range(number::WrappingSubtract(centre, distance), number::WrappingAdd(centre, distance));
}

} // namespace

CitadelPathFinder::CitadelPathFinder(CitadelData& citadelData) {
    _citadelData = &citadelData;
    _aStarPathFinder =
        New<AStarPathFinder>(Delegate<bool(int, int)>(this, &CitadelPathFinder::Reachable), New<CitadelNodeComparer>());
    // Has to come after the finder is built, because its constructor clears the direct search.
    _aStarPathFinder->SetDirectSearch(SearchOf(_citadelData));
}

bool CitadelPathFinder::allowOblique() const {
    return _aStarPathFinder->allowOblique();
}

void CitadelPathFinder::set_allowOblique(bool value) {
    _aStarPathFinder->set_allowOblique(value);
}

bool CitadelPathFinder::Reachable(int x, int y) const {
    // The range test comes first, as RawReachable reads the area without one.
    return _citadelData->IsVaildXy(x, y) && RawReachable(x, y);
}

bool CitadelPathFinder::RawReachable(int x, int y) const {
    return CitadelData::CanWalk(_citadelData->area(x, y));
}

void CitadelPathFinder::FindPath(CtNode startNode, CtNode endNode) {
    _aStarPathFinder->FindPathNodeList(startNode, endNode, pathNodeList, false, false);
    pathVec3List.Clear();
    for (const CtNode node : pathNodeList)
        pathVec3List.Add(_citadelData->GetWorldPositionByGrid(node.x, node.y, 0.0f));
    pathVec3Array = Array<Vector3>(pathVec3List.items());
    // Called last, so that listeners find all three results filled in.
    onPathFindComplete(pathNodeList.Count());
}

bool CitadelPathFinder::TryGetRandomReachable(int sx, int sy, InOut<int> tx, InOut<int> ty, int targetDistance) {
    // A distance of 5 allows ten tries, and 0 allows none. On failure tx and ty keep their values.
    for (int attempts = number::WrappingMultiply(targetDistance, 2); attempts > 0; --attempts) {
        const CtNode cell{RandomAround(sx, targetDistance), RandomAround(sy, targetDistance)};
        // The cheap cell test spares a search for blocked cells, and the separate list keeps the
        // last FindPath result intact.
        if (Reachable(cell.x, cell.y) &&
            _aStarPathFinder->FindPathNodeList({sx, sy}, cell, tempPathNodeList, false, false)) {
            tx = cell.x;
            ty = cell.y;
            return true;
        }
    }
    return false;
}

} // namespace Morvane::Citadel
