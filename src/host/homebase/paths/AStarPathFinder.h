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
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    Ref<AStarNode> TakePoint(CtNode cell) override { return GetAStarNode(cell); }
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void RecycleAll() override { RecycleAllAStarNodes(); }
    NO_PATCH("tells whether a script patched a step, so that the search can take its native path")
    bool IsAnyStepPatched() const override;
};

} // namespace Morvane::Citadel

using BinarySortedList_AStarNode = BinarySortedList<Morvane::Citadel::AStarNode>;
