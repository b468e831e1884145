/*
 * Runs the grid path search in its two forms, over flat arrays built from a barrier grid and over
 * point objects that ask a reach delegate, and expects the same path from both. PathOn turns a
 * Search into the call and checks the returned flag against the list; BothEngines sends one Search
 * through both maps and hands back the path. Small drawn grids pin exact routes, and random grids
 * then compare the two forms on a larger scale. The last test works directly on the sorted list of
 * open points.
 */
#include <random>

#include "host/navigation/worldmap/AStarPointMap.h"
#include "support/TestSupport.h"

using namespace EditableMap;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A grid drawn as rows of text, the first row at y = 0: '#' is blocked.
Array2D<bool> Barriers(std::initializer_list<std::string_view> rows) {
    // There must be at least one row, and no row may be shorter than the first, whose length is
    // used to index them all.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.begin()->size());
    Array2D<bool> blocked(width, height);
    int y = 0;
    for (const std::string_view row : rows) {
        for (int x = 0; x < width; ++x)
            blocked(x, y) = row[x] == '#';
        ++y;
    }
    return blocked;
}

// The tests fill these by position, so the order of the fields matters. A maxSearchCount of 0 sets
// no limit.
struct Search {
    Node2 start;
    Node2 goal;
    bool ignoreCorner = false;
    bool bothFind = false;
    int maxSearchCount = 0;
    bool containsStart = true;
    bool containsEnd = true;
};

std::vector<Node2> PathOn(AStarPointMap& map, const Search& search, bool* found = nullptr) {
    List<Node2> path;
    const bool result = map.FindPathNodeList(search.start, search.goal, path, search.ignoreCorner, search.bothFind,
                                             search.maxSearchCount, search.containsStart, search.containsEnd);
    if (found)
        *found = result;
    // A full path is non-empty exactly when the search succeeds. With an end left out, a found
    // path may be empty, so the right side is then true and the search is required to succeed.
    EXPECT_EQ(result, !path.IsEmpty() || !search.containsStart || !search.containsEnd);
    return path.items();
}

/// The same grid once searched in flat arrays and once on point objects through the reach test.
struct BothEngines {
    // The delegate holds its own copy of the grid, since callers pass a temporary. It tests the
    // bounds before reading, because the search also asks about cells off the grid.
    explicit BothEngines(const Array2D<bool>& blocked)
        : flat(New<AStarPointMap>(blocked)),
          points(New<AStarPointMap>(Delegate<bool(int, int)>([blocked](int x, int y) {
              return x >= 0 && y >= 0 && x < blocked.GetLength(0) && y < blocked.GetLength(1) && !blocked(x, y);
          }))) {}

    std::vector<Node2> Path(const Search& search) {
        const std::vector<Node2> fromFlat = PathOn(*flat, search);
        EXPECT_EQ(fromFlat, PathOn(*points, search));
        return fromFlat;
    }

    Ref<AStarPointMap> flat;
    Ref<AStarPointMap> points;
};

TEST(AStar, PathsOnSmallGrids) {
    BothEngines open(Barriers({"...", "...", "..."}));
    EXPECT_THAT(open.Path({{0, 0}, {2, 2}, false, true}), ElementsAre(Node2(0, 0), Node2(1, 1), Node2(2, 2)));
    // The setting belongs to each map, so it has to be changed on both or the comparison fails.
    // Four straight steps plus the start make five nodes.
    open.flat->set_allowOblique(false);
    open.points->set_allowOblique(false);
    EXPECT_EQ(open.Path({{0, 0}, {2, 2}, false, true}).size(), 5u);

    // A diagonal step needs both cells beside it, unless corners are ignored.
    BothEngines corner(Barriers({".#.", "...", "..."}));
    // Cell (1, 0) beside the diagonal is blocked, so the route goes through (0, 1).
    EXPECT_THAT(corner.Path({{0, 0}, {1, 1}}), ElementsAre(Node2(0, 0), Node2(0, 1), Node2(1, 1)));
    EXPECT_THAT(corner.Path({{0, 0}, {1, 1}, true}), ElementsAre(Node2(0, 0), Node2(1, 1)));

    // The goal's own cell may be blocked; a walled-in goal is not reached.
    BothEngines blockedGoal(Barriers({"..#", "...", "..."}));
    EXPECT_THAT(blockedGoal.Path({{0, 0}, {2, 0}}), ElementsAre(Node2(0, 0), Node2(1, 0), Node2(2, 0)));
    BothEngines walled(Barriers({"..#.", "..#.", "..#."}));
    EXPECT_THAT(walled.Path({{0, 0}, {3, 0}, false, true}), IsEmpty());
}

TEST(AStar, LimitsAndTheEndsOfThePath) {
    BothEngines open(Barriers({"....", "....", "...."}));
    // One search step is enough for a neighbour, but not for a goal three columns away.
    EXPECT_THAT(open.Path({{0, 0}, {3, 2}, false, true, 1}), IsEmpty());
    EXPECT_THAT(open.Path({{0, 0}, {1, 0}, false, true, 1}), ElementsAre(Node2(0, 0), Node2(1, 0)));

    bool found = false;
    // Taking both ends off a path of two nodes leaves nothing, so the flag alone tells this from a
    // failed search.
    EXPECT_THAT(PathOn(*open.flat, {{0, 0}, {1, 0}, false, false, 0, false, false}, &found), IsEmpty());
    EXPECT_TRUE(found);
    EXPECT_THAT(open.Path({{0, 0}, {3, 0}, false, true, 0, false, false}), ElementsAre(Node2(1, 0), Node2(2, 0)));
    EXPECT_THAT(open.Path({{0, 0}, {3, 0}, false, false, 0, true, false}),
                ElementsAre(Node2(0, 0), Node2(1, 0), Node2(2, 0)));

    List<Node2> list;
    // Without a list to fill, the call returns false even though the goal is next to the start.
    EXPECT_FALSE(open.flat->FindPathNodeList({0, 0}, {1, 0}, nullptr, false, true));
    EXPECT_TRUE(open.points->FindPathNodeList({0, 0}, {3, 0}, list, false, true));
    EXPECT_TRUE(open.points->FindPathNodeList({0, 0}, {1, 0}, list, false, true));
    EXPECT_THAT(list.items(), ElementsAre(Node2(0, 0), Node2(1, 0))) << "a longer old path is cut";
}

TEST(AStar, StartAtTheGoalEndsAtOnceEvenWithoutBounds) {
    int asked = 0;
    // This delegate accepts any cell, so the search has no edge to stop it. The equal ends must be
    // noticed before the first question is asked, and the old contents of the list must still be
    // cleared.
    const auto everywhere = New<AStarPointMap>(Delegate<bool(int, int)>([&](int, int) { return ++asked, true; }));
    List<Node2> path{{9, 9}};
    EXPECT_FALSE(everywhere->FindPathNodeList({5, 5}, {5, 5}, path, false, true));
    EXPECT_THAT(path.items(), IsEmpty());
    EXPECT_EQ(asked, 0);
    BothEngines small(Barriers({"..", ".."}));
    EXPECT_THAT(small.Path({{1, 1}, {1, 1}}), IsEmpty());
}

TEST(AStar, OutsideTheGridOnlyTheEndsPass) {
    // The start lies off the grid; it still counts as reachable, its neighbours do not.
    BothEngines open(Barriers({"...", "..."}));
    const std::vector<Node2> path = open.Path({{-1, 0}, {2, 1}});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), Node2(-1, 0));
    EXPECT_EQ(path.back(), Node2(2, 1));
    // From (-1, 0) the search can step onto column 0. The neighbours of (-2, 0) reach column -1 at
    // most, so there is nowhere to go.
    EXPECT_THAT(open.Path({{-2, 0}, {2, 1}}), IsEmpty());
}

TEST(AStar, FlatArraysAndPointsFindTheSamePaths) {
    // A fixed seed lets a failing round be run again.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const int width = 5 + static_cast<int>(random() % 20);
        const int height = 5 + static_cast<int>(random() % 20);
        Array2D<bool> blocked(width, height);
        for (auto&& cell : blocked.items())
            cell = random() % 100 < 30;
        BothEngines engines(blocked);
        // Rounds divisible by three allow straight steps only.
        const bool oblique = round % 3 != 0;
        engines.flat->set_allowOblique(oblique);
        engines.points->set_allowOblique(oblique);
        for (int query = 0; query < 10; ++query) {
            const Node2 start(static_cast<int>(random() % width), static_cast<int>(random() % height));
            const Node2 goal(static_cast<int>(random() % width), static_cast<int>(random() % height));
            // Start and goal may be blocked or equal; what counts is the comparison inside Path.
            // The tenth query adds a limit of 15, so that searches cut short must agree as well.
            engines.Path({start, goal, query % 2 == 0, query % 3 != 0, query == 9 ? 15 : 0});
        }
    }
}

TEST(AStar, ACheaperRouteKeepsTheEstimate) {
    BinarySortedList<AStarPoint> list;
    // The list runs from the highest f to the lowest, so the best point is the last. Among equals
    // the newer one goes behind the older and is taken first.
    const auto add = [&](int f) {
        const auto point = New<AStarPoint>(f, 0);
        point->f = f;
        list.AddItem(*point);
        return point;
    };
    const auto nine = add(9);
    const auto seven = add(7);
    const auto other = add(7);
    EXPECT_EQ(list.Get(0), nine);
    EXPECT_EQ(list.Get(1), seven);
    EXPECT_EQ(list.LastItem(), other);

    // The nine drops below both sevens and is then taken first.
    nine->f = 5;
    // The list does not notice a changed f. UpdateItem gets the old index, 0, and moves the point
    // to the end, which shifts the two sevens down to 0 and 1.
    list.UpdateItem(0);
    EXPECT_EQ(list.LastItem(), nine);
    EXPECT_EQ(list.GetItemIndex(*other), 1);
    EXPECT_EQ(list.GetItemIndex(*New<AStarPoint>(4, 4)), -1);

    BinarySortedList<AStarPoint> empty;
    EXPECT_THROW(empty.LastItem(), RangeError);
    // Removing from an empty list is allowed, unlike reading its last item.
    empty.RemoveLast();
}

} // namespace
