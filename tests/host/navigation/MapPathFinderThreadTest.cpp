/*
 * Exercises a path finder that searches either at once on the calling thread or on a worker whose
 * result is handed over during a later frame. Both ways fill pathNodeList and report the node
 * count through onPathFindComplete. A worker result needs Init before it can be delivered, and
 * StopFindPath drops it whether or not the worker has finished. While a search is pending the
 * finder is busy and refuses another. The last test covers the searches for a reachable cell near
 * a target, which go ring by ring.
 */
#include <random>

#include "host/navigation/worldmap/MapPathFinder.h"
#include "support/TestSupport.h"

using namespace EditableMap;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// An open map of area bit 1, with the cells of `walls` given area 2.
Ref<MapPathFinder> Finder(int width, int height, std::initializer_list<Node2> walls = {}) {
    Array2D<uint8_t> area(width, height);
    std::fill(area.items().begin(), area.items().end(), 1);
    for (const Node2 wall : walls)
        area(wall.x, wall.y) = 2;
    auto finder = New<MapPathFinder>(area);
    finder->curFinderAreaMask = 1;
    return finder;
}

struct Calls {
    std::vector<int> counts;
    // The delegate keeps a pointer to this object, so the object must stay where it is for as long
    // as the finder can still call.
    Delegate<void(int)> Record() {
        return [this](int count) { counts.push_back(count); };
    }
};

TEST(MapPathFinderThread, ReachTestsAndBarriers) {
    const auto finder = Finder(4, 3, {{1, 1}});
    EXPECT_TRUE(finder->Reachable(0, 0));
    EXPECT_FALSE(finder->Reachable(1, 1));
    // With a mask of its own, the call passes over the finder's mask, and the wall's area 2 is
    // accepted.
    EXPECT_TRUE(finder->Reachable(1, 1, 2, 0));
    EXPECT_FALSE(finder->Reachable(4, 0));
    EXPECT_FALSE(finder->Reachable(-1, 0, 0xFF, 0));

    // The counter is a byte: one below 0 wraps to 255, and adding one brings it back to 0. Setting
    // 0x102 likewise keeps the low byte, 2.
    EXPECT_EQ(finder->ChangeActiveBarrier(2, 2, -1), 255);
    EXPECT_FALSE(finder->Reachable(2, 2, 0xFF, 0xFF)) << "any barrier blocks";
    EXPECT_EQ(finder->ChangeActiveBarrier(2, 2, 1), 0);
    finder->SetActiveBarrier(2, 2, 0x102);
    EXPECT_EQ(finder->GetActiveBarrier(2, 2), 2);
    // Off the grid, reading a barrier throws, whereas Reachable just returns false.
    EXPECT_THROW(finder->GetActiveBarrier(4, 0), RangeError);
}

TEST(MapPathFinderThread, SynchronousSearchReportsTheCount) {
    const auto finder = Finder(3, 3);
    Calls calls;
    finder->onPathFindComplete = calls.Record();
    EXPECT_TRUE(finder->FindPath({0, 0}, {2, 2}));
    EXPECT_THAT(finder->pathNodeList.items(), ElementsAre(Node2(0, 0), Node2(1, 1), Node2(2, 2)));
    // True means that the search ran and was reported, not that there is a path: equal ends report
    // 0 nodes.
    EXPECT_TRUE(finder->FindPath({1, 1}, {1, 1}));
    EXPECT_THAT(calls.counts, ElementsAre(3, 0));
    EXPECT_EQ(finder->endNode, Node2(1, 1));

    // With no area bits allowed only the two ends pass, so only neighbours connect.
    finder->curFinderAreaMask = 0;
    EXPECT_TRUE(finder->FindPath({0, 0}, {0, 1}));
    EXPECT_EQ(finder->pathNodeList.Count(), 2);
    // The diagonal needs (1, 0) and (0, 1), and neither passes with a mask of 0. Once corners are
    // ignored, the two ends are enough.
    EXPECT_TRUE(finder->FindPath({0, 0}, {1, 1}));
    EXPECT_EQ(finder->pathNodeList.Count(), 0);
    finder->ignoreCornerBlock = true;
    EXPECT_TRUE(finder->FindPath({0, 0}, {1, 1}));
    EXPECT_EQ(finder->pathNodeList.Count(), 2);

    int x = -1, y = -1;
    EXPECT_TRUE(finder->GetPathPos(1, x, y));
    EXPECT_EQ(Node2(x, y), Node2(1, 1));
    // An index past the end also sets both outputs to 0.
    EXPECT_FALSE(finder->GetPathPos(2, x, y));
    EXPECT_EQ(Node2(x, y), Node2(0, 0));
}

TEST(MapPathFinderThread, WorkerDeliversOnTheMainThread) {
    // The three walls stand across the straight line between the ends, so the worker has to find a
    // detour.
    const auto finder = Finder(64, 64, {{10, 9}, {10, 10}, {10, 11}});
    finder->Init();
    Calls calls;
    finder->onPathFindComplete = calls.Record();
    ASSERT_TRUE(finder->StartFindPath({0, 10}, {20, 10}));
    EXPECT_TRUE(finder->busying());
    EXPECT_FALSE(finder->StartFindPath({0, 0}, {1, 1}));
    EXPECT_FALSE(finder->FindPath({0, 0}, {1, 1}));
    // The condition reads counts without a lock, which works because the callback runs in the
    // frames pumped here and not on the worker.
    ASSERT_TRUE(test::RunUntil([&] { return !calls.counts.empty(); }));
    EXPECT_FALSE(finder->busying());

    // The same search on the main thread gives the same path.
    const std::vector<Node2> fromWorker = finder->pathNodeList.items();
    // The worker's path was copied first, since this search overwrites pathNodeList.
    EXPECT_TRUE(finder->FindPath({0, 10}, {20, 10}));
    EXPECT_EQ(finder->pathNodeList.items(), fromWorker);
    EXPECT_THAT(calls.counts, ElementsAre(static_cast<int>(fromWorker.size()), static_cast<int>(fromWorker.size())));
    EXPECT_EQ(fromWorker.front(), Node2(0, 10));
    EXPECT_EQ(fromWorker.back(), Node2(20, 10));
}

TEST(MapPathFinderThread, AStoppedSearchNeverCallsBack) {
    const auto finder = Finder(256, 256);
    finder->Init();
    Calls calls;
    finder->onPathFindComplete = calls.Record();
    finder->bothFind = false;
    // A large map searched from one end keeps the worker at it for long enough that the stop is
    // likely to come in the middle.
    ASSERT_TRUE(finder->StartFindPath({0, 0}, {255, 200}));
    finder->StopFindPath();
    EXPECT_FALSE(finder->busying());
    // A new search waits for the stopped one, and only it is delivered.
    ASSERT_TRUE(finder->StartFindPath({0, 0}, {3, 0}));
    ASSERT_TRUE(test::RunUntil([&] { return !calls.counts.empty(); }));
    // The extra frames give a late call from the stopped search time to show up. The single count
    // of 4 belongs to the path from (0, 0) to (3, 0).
    test::RunFrames(3);
    EXPECT_THAT(calls.counts, ElementsAre(4));

    // Stopped after the worker has finished: still no call.
    ASSERT_TRUE(finder->StartFindPath({0, 0}, {2, 0}));
    // No frame runs during the sleep, so a finished result sits undelivered when the stop arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finder->StopFindPath();
    test::RunFrames(3);
    EXPECT_THAT(calls.counts, ElementsAre(4));
    // Stopping with nothing running is allowed.
    finder->StopFindPath();
}

TEST(MapPathFinderThread, ResultsWaitForInit) {
    const auto finder = Finder(8, 8);
    Calls calls;
    finder->onPathFindComplete = calls.Record();
    ASSERT_TRUE(finder->StartFindPath({0, 0}, {7, 7}));
    test::RunFrames(5);
    EXPECT_THAT(calls.counts, IsEmpty());
    // The result has been kept since the worker finished, so Init is enough to let a following
    // frame deliver it.
    finder->Init();
    ASSERT_TRUE(test::RunUntil([&] { return !calls.counts.empty(); }));
    finder->Reset();
    EXPECT_FALSE(finder->onPathFindComplete);
}

TEST(MapPathFinderThread, RandomStartsStopsAndDropsWhileTheGridChanges) {
    std::mt19937 random(3);
    std::vector<Ref<MapPathFinder>> finders;
    int delivered = 0;
    for (int round = 0; round < 200; ++round) {
        if (finders.size() < 4 || random() % 5 == 0) {
            finders.push_back(Finder(48, 48));
            finders.back()->Init();
            finders.back()->onPathFindComplete = [&](int) { ++delivered; };
        }
        // This refers into the vector, so it must not be used after the erase below.
        const Ref<MapPathFinder>& finder = finders[random() % finders.size()];
        switch (random() % 4) {
        case 0:
            finder->StartFindPath({static_cast<int>(random() % 48), 0}, {47, static_cast<int>(random() % 48)});
            break;
        case 1:
            finder->StopFindPath();
            break;
        case 2:
            // Flips the one bit that the mask tests, opening or closing a cell while a worker may
            // be running.
            finder->area(static_cast<int>(random() % 48), static_cast<int>(random() % 48)) ^= 1;
            finder->ChangeActiveBarrier(static_cast<int>(random() % 48), static_cast<int>(random() % 48), 1);
            break;
        default:
            // Dropping the last reference here may destroy a finder in the middle of its search.
            finders.erase(finders.begin() + static_cast<long>(random() % finders.size()));
            break;
        }
        if (round % 10 == 0)
            test::RunFrames(1);
    }
    for (const Ref<MapPathFinder>& finder : finders)
        finder->StopFindPath();
    finders.clear();
    // With the finders gone, these frames let any leftover result surface while `delivered` still
    // exists. How many arrive depends on timing, so the check asks for at least one.
    test::RunFrames(2);
    EXPECT_GT(delivered, 0);
}

TEST(MapPathFinderThread, NearestReachableCells) {
    // Only (3, 1), (1, 3) and (4, 4) are reachable on a 5 x 5 map.
    Array2D<uint8_t> area(5, 5);
    area(3, 1) = area(1, 3) = area(4, 4) = 1;
    const auto finder = New<MapPathFinder>(area);
    // The target is taken by value, so the operation can move it without touching the caller's
    // numbers; no value stands for a failed search.
    const auto near = [&](auto operation, int tx, int ty) -> std::optional<Node2> {
        if (!operation(tx, ty))
            return std::nullopt;
        return Node2(tx, ty);
    };
    using Found = std::optional<Node2>;
    const auto square = [&](int& tx, int& ty) { return finder->TryGetNearCPosition(1, 0, tx, ty); };
    const auto diamond = [&](int& tx, int& ty) { return finder->TryGetNearMPosition(1, 0, tx, ty); };
    EXPECT_EQ(near(square, 3, 1), Found({3, 1})) << "a reachable target stays";
    // Ring 1 around (2, 2) holds (3, 1) and (1, 3); its row y = 1 comes first.
    EXPECT_EQ(near(square, 2, 2), Found({3, 1}));
    EXPECT_EQ(near(diamond, 2, 2), Found({3, 1}));
    // The nearest cell by steps in x plus steps in y is (1, 3), two away; (4, 4) is four away.
    EXPECT_EQ(near(diamond, 0, 4), Found({1, 3}));
    // A mask of 0 accepts no cell, not even the target itself.
    EXPECT_EQ(near([&](int& tx, int& ty) { return finder->TryGetNearCPosition(0, 0, tx, ty); }, 3, 1), Found());

    // Within the first ring that has a reachable cell, the one nearest the source wins.
    const auto fromSource = [&](int sx, int sy) {
        return [&, sx, sy](int& tx, int& ty) { return finder->TryGetNearCPositionFromM(sx, sy, 1, 0, tx, ty); };
    };
    // Both candidates lie in ring 1 around (2, 2). From (0, 4), cell (1, 3) is 2 steps away and
    // (3, 1) is 6.
    EXPECT_EQ(near(fromSource(0, 4), 2, 2), Found({1, 3}));
    EXPECT_EQ(near(fromSource(4, 0), 2, 2), Found({3, 1}));

    // From the outside in: the target itself is passed over while a ring further out has a cell.
    const auto manhattan = [&](int distance) {
        return
            [&, distance](int& tx, int& ty) { return finder->TryGetNearManhattanFrom(4, 4, 1, 0, tx, ty, distance); };
    };
    // Rings 2 and 1 around (3, 1) have no reachable cell, so the search works its way in to the
    // target.
    EXPECT_EQ(near(manhattan(2), 3, 1), Found({3, 1}));
    EXPECT_EQ(near(manhattan(4), 3, 1), Found({4, 4})) << "ring 4 holds (1, 3) and (4, 4)";
    EXPECT_EQ(near(manhattan(-1), 3, 1), Found());
    // In square rings (4, 4) is 3 away from (3, 1), outside the limit of 2. Ring 2 holds just (1,
    // 3), which wins although the source stands on (4, 4).
    EXPECT_EQ(near([&](int& tx, int& ty) { return finder->TryGetNearChebyshevFrom(4, 4, 1, 0, tx, ty, 2); }, 3, 1),
              Found({1, 3}));

    int tx = 9, ty = 9;
    // No cell has area bit 2, and a failed search must leave the target as it was.
    EXPECT_FALSE(finder->TryGetNearMPositionFromC(0, 0, 2, 0, tx, ty));
    EXPECT_EQ(Node2(tx, ty), Node2(9, 9));
}

} // namespace
