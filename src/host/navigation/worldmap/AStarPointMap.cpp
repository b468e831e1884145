/*
 * Binds the generic A* search to map cells and adds a stop flag with a hook that passes a stop on.
 * Built from a barrier grid, it tests cells through BarrierReachable and installs a direct search
 * over the flat grid. Built from a delegate, it has only that test until its owner installs a
 * direct search.
 */
#include "host/navigation/worldmap/AStarPointMap.h"

#include "core/Format.h"
#include "host/grids/Grids.h"

namespace EditableMap {

AStarPoint::AStarPoint(Node2 node) {
    x = node.x;
    y = node.y;
}

AStarPoint::AStarPoint(int x, int y) {
    this->x = x;
    this->y = y;
}

std::string AStarPoint::ToString() const {
    return text::Format("AStarPoint({0},{1})", x, y);
}

AStarPointMap::AStarPointMap(const Array2D<bool>& barrier, const Ref<NormalCoordHash>& /*mapHash*/) {
    if (!barrier)
        throw NullError("AStarPointMap needs a barrier grid or a reach test");
    _barrier = barrier;
    _reachableFunc = {this, &AStarPointMap::BarrierReachable};
    SetDirectSearch([barrier](navigation::FlatSearch& search, const navigation::Query& query) {
        return search.Run(query, barrier.GetLength(0), barrier.GetLength(1),
                          [&blocked = barrier.items()](uint32_t index) { return !blocked[index]; });
    });
}

AStarPointMap::AStarPointMap(const Delegate<bool(int, int)>& reachableFunc, const Ref<NormalCoordHash>& /*mapHash*/) {
    _reachableFunc = reachableFunc;
}

bool AStarPointMap::stopFind() const {
    return m_stop;
}

void AStarPointMap::set_stopFind(bool value) {
    m_stop = value;
    // Clearing the flag does not raise onStop, so a search already running elsewhere is left
    // alone.
    if (value)
        onStop();
}

void AStarPointMap::StopFind() {
    set_stopFind(true);
}

bool AStarPointMap::BarrierReachable(int x, int y) const {
    return grids::Contains(_barrier.GetLength(0), _barrier.GetLength(1), x, y) && !_barrier(x, y);
}

Ref<AStarPoint> AStarPointMap::GetAStarPoint(Node2 node) {
    return TakeFromPool(node);
}

void AStarPointMap::RecycleAllAStarPoints() {
    ReturnToPool();
}

bool AStarPointMap::IsAnyStepPatched() const {
    // A derived class may override a step, so it counts as patched even when no script touched it.
    return AStarEngine::IsAnyStepPatched() || typeid(*this) != typeid(AStarPointMap) ||
           navigation::AnyPatched<AStarPointMap, "BarrierReachable", "GetAStarPoint", "RecycleAllAStarPoints">();
}

} // namespace EditableMap
