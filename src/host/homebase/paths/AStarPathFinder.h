#pragma once

#include "host/homebase/grid/CtNode.h"
#include "host/navigation/astar/AStarEngine.h"

namespace Morvane::Citadel {

/// Compares and hashes cells.
class CitadelNodeComparer final : public RefCounted {
public:
    bool Equals(CtNode x, CtNode y) const;
    int GetHashCode(CtNode obj) const;
};

class AStarNode final : public SearchPoint<AStarNode, CtNode> {
public:
    explicit AStarNode(CtNode nodeInfo);
    AStarNode(int x, int y);

    std::string ToString() const override;
};

/// The search of the home base.
class AStarPathFinder final : public AStarEngine<AStarNode, CtNode> {
public:
    /// Every comparer of cells agrees with `==`, so `mapHash` cannot change a path and may be left out.
    explicit AStarPathFinder(const Delegate<bool(int, int)>& reachableFunc = nullptr,
                             const Ref<CitadelNodeComparer>& mapHash = nullptr);

    /// Without a function, `BarrierReachable` is the reach test.
    void SetReachableFunc(const Delegate<bool(int, int)>& reachableFunc);
    /// Admits every cell.
    bool BarrierReachable(int x, int y) const;

    Ref<AStarNode> GetAStarNode(CtNode node);
    /// Lets later searches reuse the nodes of earlier ones.
    void RecycleAllAStarNodes();

protected:
    NATIVE_ONLY Ref<AStarNode> TakePoint(CtNode cell) override { return GetAStarNode(cell); }
    NATIVE_ONLY void RecycleAll() override { RecycleAllAStarNodes(); }
    NATIVE_ONLY bool IsAnyStepPatched() const override;
};

} // namespace Morvane::Citadel

using BinarySortedList_AStarNode = BinarySortedList<Morvane::Citadel::AStarNode>;
