/*
 * Covers the battle map's own path search and its loading from a packed binary layout and from
 * BSON, then the manager that builds a MapPathFinder from the same BSON. OpenMap gives the search
 * tests an open grid whose cell indices equal world coordinates, and BsonMap builds documents
 * whose cell list may be too short on purpose. A search returns null when it is refused and an
 * empty path when it has no steps or reaches its cap. Loading either replaces the whole map or
 * throws and leaves the old one in place.
 */
#include <cstring>

#include "core/json/JToken.h"
#include "engine/scene/SceneObject.h"
#include "host/navigation/battlegrid/RTSMapData.h"
#include "host/navigation/battlegrid/RTSMapManager.h"
#include "support/TestSupport.h"

using EditableMap::MapPathFinder;
using Block = RTSMapData::BlockType;
using testing::ElementsAre;

namespace {

/// An open map of unit cells whose corner is at the origin.
RTSMapData& OpenMap(int width, int height) {
    RTSMapData& map = *New<SceneObject>("map")->AddComponent<RTSMapData>();
    map.startHeight = 0;
    // The transform marks the middle of the map, so half the size puts the corner at zero. It is
    // set before InitAStart, which works out the corner.
    map.transform().set_position({width * 0.5f, 0, height * 0.5f});
    map.InitAStart(width, height);
    return map;
}

/// The BSON form of a map whose cells are given row by row as {block, height}.
Bytes BsonMap(int width, int height, const std::vector<std::pair<int, float>>& cells) {
    JObject document;
    document.Set("x", 5.0);
    document.Set("y", 2.0);
    document.Set("z", 2.0);
    document.Set("width", width);
    document.Set("height", height);
    document.Set("gridSize", 1.0);
    auto data = New<JArray>();
    // Cells run along x first: cell (x, y) is entry x + y * width.
    for (const auto& [block, y] : cells)
        data->Append(JArray::Of({block, y}));
    document.Put("mapData", data);
    return document.ToBson();
}

} // namespace

TEST(RTSMapData, PathsRunFromTheFirstStepToTheGoal) {
    RTSMapData& map = OpenMap(3, 3);
    map.SetNode(1, 1, 0.5f, Block::walkable);
    const Ref<AStartPath> path = map.GetPathVectors(0, 0, 2, 2, 1, 0);
    ASSERT_TRUE(path);
    // The start cell is left out, and each point takes its height from its cell.
    EXPECT_THAT(path->points.items(), ElementsAre(Vector3(1, 0.5f, 1), Vector3(2, 0, 2)));
    EXPECT_EQ(map.GetPathVectors(1, 1, 1, 1, 1, 0)->count(), 0) << "start and goal alike";
    EXPECT_EQ(map.FindPath({0.5f, 0, 0.5f}, {9, 0, 9}, 1, 0), nullptr) << "off the grid";

    map.SetNode(0, 0, 0, Block::water);
    EXPECT_EQ(map.GetPathVectors(0, 0, 2, 2, 2, 0), nullptr) << "a search starts on walkable ground only";
    map.SetNode(0, 0, 0, Block::walkable);
    map.SetNode(2, 2, 0, Block::wall);
    EXPECT_EQ(map.GetPathVectors(0, 0, 2, 2, 2, 0), nullptr);
    // Raising the fifth argument from 2 to 3 is what admits the wall as a goal.
    EXPECT_NE(map.GetPathVectors(0, 0, 2, 2, 3, 0), nullptr);
    map.GetNode(1, 1)->dynamicBlock = true;
    map.SetNode(2, 2, 0, Block::walkable);
    const Ref<AStartPath> round = map.GetPathVectors(0, 0, 2, 2, 1, 0);
    ASSERT_TRUE(round);
    // Three steps need a diagonal such as (1, 0) to (2, 1), right beside the blocked middle;
    // straight steps alone would take four. This search therefore cuts corners.
    EXPECT_EQ(round->count(), 3) << "round the blocked middle";
}

TEST(RTSMapData, TheCapGivesAnEmptyPath) {
    RTSMapData& map = OpenMap(60, 60);
    // The cap of 5 stops the search once a sixth node is closed. A cap of 0 means none, and the 59
    // diagonal steps are found.
    const Ref<AStartPath> capped = map.GetPathVectors(0, 0, 59, 59, 1, 5);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->count(), 0);
    EXPECT_EQ(map.closeCount(), 6);
    EXPECT_EQ(map.GetPathVectors(0, 0, 59, 59, 1, 0)->count(), 59);
}

TEST(RTSMapData, OpenNodesInOrderAndReparented) {
    NodeCompare order;
    AStartNode a, b;
    a.g = b.g = 1;
    a.h = b.h = 2;
    a.x = 1;
    b.x = 2;
    // Costs are equal here, so x decides, and z after it.
    EXPECT_LT(order.Compare(a, b), 0);
    b.x = 1;
    b.z = 3;
    EXPECT_LT(order.Compare(a, b), 0);
    EXPECT_EQ(order.Compare(a, a), 0);

    RTSMapData& map = OpenMap(5, 5);
    map.GetPathVectors(0, 0, 0, 0, 1, 0);
    AStartNode& cell = *map.GetNode(2, 2);
    AStartNode& near = *map.GetNode(1, 2);
    AStartNode& diagonal = *map.GetNode(1, 1);
    AStartNode& far = *map.GetNode(3, 3);
    far.g = 2.828428f;
    map.AddToOpenList(far, 2, 2, 0, 4, 4, 1);
    const float h = cell.h;
    cell.g = 2.828428f;
    near.g = 1;
    // Coming from (1, 2) costs 1 + 1 = 2, less than 2.828428, so the cell takes that parent.
    // Coming from (1, 1) would cost 2 + 1.414214, so cost and parent stay. h depends on the goal,
    // which does not change.
    map.AddToOpenList(near, 2, 2, 1, 4, 4, 1);
    EXPECT_FLOAT_EQ(cell.g, 2);
    EXPECT_THAT(cell.parent().items(), ElementsAre(1, 2));
    diagonal.g = 2;
    map.AddToOpenList(diagonal, 2, 2, 1.414214f, 4, 4, 1);
    EXPECT_FLOAT_EQ(cell.g, 2);
    EXPECT_THAT(cell.parent().items(), ElementsAre(1, 2));
    EXPECT_EQ(cell.h, h);
}

TEST(RTSMapData, ReadsBothFormsWholeOrNotAtAll) {
    // Binary: a 2 x 1 map, the second cell water.
    Bytes binary(24 + 2 + 8);
    // The type of the value sets how many bytes are written. Copying bytes also works at offsets
    // 26 and 30, which are not aligned for a float.
    const auto put = [&](size_t at, auto value) { std::memcpy(binary.data() + at, &value, sizeof value); };
    put(0, int32_t{2});
    put(4, int32_t{1});
    put(8, 2.0f);
    put(12, 10.0f);
    put(16, 1.0f);
    put(20, 4.0f);
    binary[24] = 1;
    binary[25] = 2;
    put(26, 0.25f);
    put(30, 0.75f);
    RTSMapData& map = *New<SceneObject>("map")->AddComponent<RTSMapData>();
    auto asset = New<TextAsset>(binary);
    map.InitAStart(*asset);
    EXPECT_EQ(map.transform().position(), Vector3(10, 1, 4));
    // The corner is 10 - 2 * 2 / 2 = 8 and 4 - 1 * 2 / 2 = 3; y ends up 30 above the position's 1.
    EXPECT_EQ(map.startPos, Vector3(8, 31, 3));
    EXPECT_EQ(map.GetNode(1, 0)->blockType, Block::water);
    EXPECT_EQ(map.GetNode(1, 0)->y, 0.75f);

    // Thirty bytes hold the header, both blocks and the first height, so just the last height is
    // cut off.
    auto truncated = New<TextAsset>(ByteView(binary).first(30));
    EXPECT_THROW(map.InitAStart(*truncated), FormatError);
    EXPECT_EQ(map.width, 2) << "nothing changed";

    map.InitAStart(BsonMap(2, 2, {{1, 0}, {3, 1}, {1, 2}, {255, 3}}));
    EXPECT_EQ(map.GetNode(1, 1)->blockType, Block::impassable);
    EXPECT_EQ(map.GetNode(0, 1)->y, 2);
    EXPECT_THROW(map.InitAStart(BsonMap(2, 2, {{1, 0}})), RangeError);
    EXPECT_THROW(map.InitAStart(BsonMap(40000, 1, {})), RangeError);
    EXPECT_EQ(map.GetNode(1, 1)->blockType, Block::impassable) << "nothing changed";
}

TEST(RTSMapManager, TheFinderSeesRowsFirst) {
    RTSMapManager& manager = *New<SceneObject>("manager")->AddComponent<RTSMapManager>();
    std::vector<std::pair<int, float>> cells(40, {1, 0.5f});
    // Entry 39 is the last cell, x = 9 and y = 3. The finder has its axes swapped, so the same
    // cell is area(3, 9) there.
    cells[9 + 3 * 10] = {4, 7};
    manager.ReadAStart(BsonMap(10, 4, cells));
    EXPECT_EQ(std::tuple(manager.width(), manager.height(), manager.gridSize()), std::tuple(10, 4, 1.0f));
    EXPECT_EQ(manager.mMapPathFinder->width, 4);
    EXPECT_EQ(manager.mMapPathFinder->area(3, 9), 4);
    EXPECT_EQ(manager.startPos, Vector3(0, 2, 0));
    // Off the grid, the height falls back to that of startPos.
    EXPECT_EQ(manager.GetNodeY(-1, 0), 2.0f);
    EXPECT_EQ(manager.GetNodePos(9, 3), Vector3(9, 7, 3));
    EXPECT_EQ(manager.Vec3ToXZ({9.5f, 0, 3.2f}), Vector2Int(9, 3));

    const Ref<MapPathFinder> before = manager.mMapPathFinder;
    EXPECT_THROW(manager.ReadAStart(BsonMap(10, 4, {})), RangeError);
    EXPECT_EQ(manager.mMapPathFinder, before);
}
