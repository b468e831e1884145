#pragma once

#include "host/navigation/astar/AStarEngine.h"
#include "host/worldmap/coordinates/CoordUtil.h"

namespace EditableMap {

class AStarPoint final : public SearchPoint<AStarPoint, Node2> {
public:
    explicit AStarPoint(Node2 node);
    AStarPoint(int x, int y);

    std::string ToString() const override;
};

/// The search of the exploration map, which can be stopped.
class AStarPointMap : public AStarEngine<AStarPoint, Node2> {
public:
    /// Every comparer of cells agrees with `==`, so `mapHash` cannot change a path and may be left out.
    explicit AStarPointMap(const Array2D<bool>& barrier, const Ref<NormalCoordHash>& mapHash = nullptr);
    explicit AStarPointMap(const Delegate<bool(int, int)>& reachableFunc,
                           const Ref<NormalCoordHash>& mapHash = nullptr);

    /// Ends the running search without a path. The next search clears it.
    PROPERTY bool stopFind() const;
    PROPERTY void set_stopFind(bool value);
    void StopFind();

    /// Inside the barrier grid, and not blocked there.
    bool BarrierReachable(int x, int y) const;

    Ref<AStarPoint> GetAStarPoint(Node2 node);
    /// Lets later searches reuse the points of earlier ones.
    void RecycleAllAStarPoints();

    /// Passes a stop on to a search that runs elsewhere in the engine's place.
    NATIVE_ONLY Action onStop;

protected:
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    Ref<AStarPoint> TakePoint(Node2 cell) override { return GetAStarPoint(cell); }
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void RecycleAll() override { RecycleAllAStarPoints(); }
    NO_PATCH("tells whether a script patched a step, so that the search can take its native path")
    bool IsAnyStepPatched() const override;

private:
    Array2D<bool> _barrier;
};

} // namespace EditableMap

using BinarySortedList_AStarPoint = BinarySortedList<EditableMap::AStarPoint>;
