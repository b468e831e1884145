/*
 * Drives the path search at two levels: CitadelPathFinder, which reads a CitadelData surface and
 * publishes its result as cells and world positions, and AStarPathFinder, which knows no grid and
 * asks a function whether a cell can be entered. The finder's lists are read as soon as FindPath
 * returns. The last tests check the parent chains, step costs and cell hash behind the search.
 */
#include "host/homebase/paths/CitadelPathFinder.h"
#include "engine/math/Random.h"
#include "support/TestSupport.h"

using namespace Morvane::Citadel;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A surface of walkable cells, apart from `blocked`.
Ref<CitadelData> Surface(int width, int height, std::initializer_list<CtNode> blocked = {}) {
    // Every cell starts with id 3, which the finder can enter; id 1 is used for the blocked ones.
    auto surface = New<CitadelData>("floor", CtNode(width, height), Vector2(1, 1));
    std::fill(surface->area.items().begin(), surface->area.items().end(), 3);
    for (const CtNode cell : blocked)
        surface->SetAreaID(cell.x, cell.y, 1);
    return surface;
}

TEST(CitadelPathFinder, PathsOnASurface) {
    const Ref<CitadelData> surface = Surface(3, 3);
    surface->origionPoint = {10, 1, 0};
    const auto finder = New<CitadelPathFinder>(*surface);
    std::vector<int> reported;
    // The callback also fires for an empty result, hence the final 0 in the expected counts.
    finder->onPathFindComplete = [&](int count) { reported.push_back(count); };
    finder->FindPath({0, 0}, {2, 2});
    EXPECT_THAT(finder->pathNodeList.items(), ElementsAre(CtNode(0, 0), CtNode(1, 1), CtNode(2, 2)));
    // World positions are cell centres shifted by the surface's origin: 10 + 0 + 0.5 = 10.5.
    EXPECT_THAT(finder->pathVec3Array.items(),
                ElementsAre(Vector3(10.5f, 1, 0.5f), Vector3(11.5f, 1, 1.5f), Vector3(12.5f, 1, 2.5f)));
    // Without diagonals the same trip takes four steps, so five cells.
    finder->set_allowOblique(false);
    finder->FindPath({0, 0}, {2, 2});
    EXPECT_EQ(finder->pathNodeList.Count(), 5);
    // A path from a cell to itself is empty, and both lists lose the earlier path.
    finder->FindPath({1, 1}, {1, 1});
    EXPECT_THAT(finder->pathNodeList.items(), IsEmpty());
    EXPECT_THAT(finder->pathVec3List.items(), IsEmpty());
    EXPECT_THAT(reported, ElementsAre(3, 5, 0));
}

TEST(CitadelPathFinder, CornersAreNotCutAndEditsAreSeen) {
    const Ref<CitadelData> surface = Surface(3, 3, {{1, 0}});
    const auto finder = New<CitadelPathFinder>(*surface);
    // The direct diagonal would brush the blocked cell (1, 0), so the path goes round through (0,
    // 1).
    finder->FindPath({0, 0}, {1, 1});
    EXPECT_THAT(finder->pathNodeList.items(), ElementsAre(CtNode(0, 0), CtNode(0, 1), CtNode(1, 1)));

    // An occupying object's own value decides; the ends need not be walkable.
    surface->DoOccupyGrid(0, 1, 1);
    surface->SetAreaID(1, 1, 0);
    // Occupying (0, 1) with id 1 closes the only way round. The same finder notices, because it
    // reads the surface at search time; after the release, id 3 is back and the path returns, even
    // though its goal now has id 0.
    finder->FindPath({0, 0}, {1, 1});
    EXPECT_THAT(finder->pathNodeList.items(), IsEmpty());
    surface->UnOccupyGrid(0, 1);
    finder->FindPath({0, 0}, {1, 1});
    EXPECT_EQ(finder->pathNodeList.Count(), 3);
    EXPECT_FALSE(finder->Reachable(1, 1));
    EXPECT_FALSE(finder->Reachable(3, 0));
    // The raw form does no bounds check that answers false; off the grid it throws.
    EXPECT_THROW(finder->RawReachable(3, 0), RangeError);
}

TEST(CitadelPathFinder, RandomReachableCells) {
    const auto finder = New<CitadelPathFinder>(*Surface(10, 10));
    // The value -7 cannot be drawn, so finding it afterwards proves that a failed call left the
    // outputs alone.
    int tx = -7, ty = -7;
    EXPECT_FALSE(finder->TryGetRandomReachable(5, 5, tx, ty, 0));
    EXPECT_EQ(CtNode(tx, ty), CtNode(-7, -7));

    // Two draws among (4 or 5, 4 or 5); (5, 5) itself is never a result.
    Random::InitState(11);
    int failures = 0;
    for (int round = 0; round < 300; ++round) {
        tx = ty = -7;
        if (!finder->TryGetRandomReachable(5, 5, tx, ty, 1)) {
            EXPECT_EQ(CtNode(tx, ty), CtNode(-7, -7));
            ++failures;
            continue;
        }
        EXPECT_TRUE(tx == 4 || tx == 5) << tx;
        EXPECT_TRUE(ty == 4 || ty == 5) << ty;
        EXPECT_NE(CtNode(tx, ty), CtNode(5, 5));
    }
    // One of the four possible pairs is the start itself, so some rounds have to fail, though far
    // from most.
    EXPECT_GT(failures, 0);
    EXPECT_LT(failures, 100);
}

TEST(AStarPathFinder, SearchWithoutABoundedReachTest) {
    const auto search = New<AStarPathFinder>();
    List<CtNode> path;
    EXPECT_FALSE(search->FindPathNodeList({2, 2}, {2, 2}, path, false, true)) << "ends at once";
    // With no reach function set, the plane has no edges and negative cells are allowed.
    EXPECT_TRUE(search->FindPathNodeList({0, 0}, {-3, 4}, path, false, true));
    EXPECT_EQ(path.items().front(), CtNode(0, 0));
    EXPECT_EQ(path.items().back(), CtNode(-3, 4));
    EXPECT_FALSE(search->FindPathNodeList({0, 0}, {1, 1}, nullptr, false, true));
    // The wall at x = 1 has no ends and the cells before it no bound, so the search cannot fail by
    // running out of cells and has to be cut short.
    search->SetReachableFunc([](int x, int) { return x != 1; });
    EXPECT_FALSE(search->FindPathNodeList({0, 0}, {2, 0}, path, false, false, 50));
}

TEST(AStarPathFinder, ChainsBecomePaths) {
    const auto search = New<AStarPathFinder>();
    // Links each cell to the one before it and returns the last, as a finished search does with
    // its goal.
    const auto chain = [&](std::initializer_list<CtNode> cells) {
        Ref<AStarNode> last;
        for (const CtNode cell : cells) {
            const auto node = New<AStarNode>(cell);
            node->parent = last;
            last = node;
        }
        return last;
    };
    const Ref<AStarNode> fromGoal = chain({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // The five old entries show that the list is emptied before it is filled.
    List<CtNode> list{{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}};
    // The flags choose start-first order, keeping the goal and keeping the start, in that order.
    search->GenerateNodeList(fromGoal, list, true, false, false);
    EXPECT_THAT(list.items(), ElementsAre(CtNode(1, 0), CtNode(2, 0)));
    search->GenerateNodeList(fromGoal, list, false, true, false);
    EXPECT_THAT(list.items(), ElementsAre(CtNode(3, 0), CtNode(2, 0), CtNode(1, 0)));
    EXPECT_EQ(search->GenerateNodeList(fromGoal, nullptr, true).Count(), 4);

    // A cheaper route to an open cell keeps its estimate.
    const auto node = New<AStarNode>(1, 1);
    node->f = 30;
    node->g = 10;
    search->deltaPositionArray = AStarPathFinder::CrossPositionDeltaArray;
    EXPECT_FALSE(search->allowOblique());
    // The diagonal step to (2, 2) adds 7 to the g of 10. The estimate below counts 3 + 2 cells at
    // 5 each.
    EXPECT_EQ(search->CalcG(*node, {2, 2}), 17);
    EXPECT_EQ(search->CalcH(*node, {4, -1}), 25);
}

TEST(CitadelNodeComparer, HashesBySignedRemainders) {
    CitadelNodeComparer comparer;
    // x is reduced to its remainder by 100 and multiplied by 100: 23 * 100 + 45. The remainder
    // keeps its sign, so -3 gives -300 + 4. Distant cells can share a hash, and Equals has to tell
    // them apart.
    EXPECT_EQ(comparer.GetHashCode({123, 45}), 2345);
    EXPECT_EQ(comparer.GetHashCode({-3, 4}), -296);
    EXPECT_TRUE(comparer.Equals({1, 2}, {1, 2}));
    EXPECT_FALSE(comparer.Equals({1, 2}, {2, 1}));
    EXPECT_EQ(AStarNode(3, 4).ToString(), "AStarNode(3,4)");
}

} // namespace
