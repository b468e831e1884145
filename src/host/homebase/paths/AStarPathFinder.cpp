/*
 * Fits the general A* engine to cells: it supplies the reach test, takes nodes from the engine's
 * pool, and reports whether a script patched one of these steps.
 */
#include "host/homebase/paths/AStarPathFinder.h"

#include "core/Format.h"
#include "host/grids/Grids.h"

namespace Morvane::Citadel {

bool CitadelNodeComparer::Equals(CtNode x, CtNode y) const {
    return x == y;
}

int CitadelNodeComparer::GetHashCode(CtNode obj) const {
    return grids::HashOfCell(obj.x, obj.y);
}

AStarNode::AStarNode(CtNode nodeInfo) {
    x = nodeInfo.x;
    y = nodeInfo.y;
}

AStarNode::AStarNode(int x, int y) {
    this->x = x;
    this->y = y;
}

std::string AStarNode::ToString() const {
    return text::Format("AStarNode({0},{1})", x, y);
}

AStarPathFinder::AStarPathFinder(const Delegate<bool(int, int)>& reachableFunc,
                                 const Ref<CitadelNodeComparer>& /*mapHash*/) {
    SetReachableFunc(reachableFunc);
}

void AStarPathFinder::SetReachableFunc(const Delegate<bool(int, int)>& reachableFunc) {
    _reachableFunc = reachableFunc ? reachableFunc : Delegate<bool(int, int)>(this, &AStarPathFinder::BarrierReachable);
    // A direct search stands in for one particular reach test, so a new test drops it. A caller
    // that wants one has to set it afterwards.
    SetDirectSearch(nullptr);
}

bool AStarPathFinder::BarrierReachable(int /*x*/, int /*y*/) const {
    return true;
}

Ref<AStarNode> AStarPathFinder::GetAStarNode(CtNode node) {
    return TakeFromPool(node);
}

void AStarPathFinder::RecycleAllAStarNodes() {
    ReturnToPool();
}

bool AStarPathFinder::IsAnyStepPatched() const {
    // A further step that scripts may patch has to be named here too, or its patch would go
    // unnoticed.
    return AStarEngine::IsAnyStepPatched() ||
           navigation::AnyPatched<AStarPathFinder, "GetAStarNode", "RecycleAllAStarNodes">();
}

} // namespace Morvane::Citadel
