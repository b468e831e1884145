/*
 * Pins the arithmetic of integer nodes, the packing of their coordinates into 32 and 64 bit keys,
 * the cells gathered round a point, and the conversion of grids to bytes and bits. The tests share
 * no state and lean towards the edges: negative halves, overflow, division by zero, and input that
 * is too short, too long or absent.
 */
#include "host/worldmap/coordinates/CoordUtil.h"
#include "host/worldmap/document/MapConst.h"
#include "support/TestSupport.h"

using namespace EditableMap;
using testing::UnorderedElementsAre;

namespace {

TEST(Node2, ArithmeticAndText) {
    // Division cuts towards zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ(Node2(7, -7) / 2, Node2(3, -3));
    // Dividing by zero answers the zero node instead of trapping.
    EXPECT_EQ(Node2(7, -7) / 0, Node2::zero);
    EXPECT_EQ(Node2(7, -7) / -1, Node2(-7, 7));
    // The negative of INT32_MIN does not fit in an int, and plain C++ division would be undefined;
    // the expected result wraps back to INT32_MIN.
    EXPECT_EQ(Node2(INT32_MIN, 1) / -1, Node2(INT32_MIN, -1));
    EXPECT_EQ(Node2(3, -2).ToString(), "Node2(3,-2)");
    Node2 node(5, 9);
    // Clamp changes the node itself as well as returning the result, as the next check shows.
    EXPECT_EQ(node.Clamp(0, 3, 0, 3), Node2(3, 3));
    EXPECT_EQ(node, Node2(3, 3));
    node.Set(4, 5);
    EXPECT_TRUE(node.Equals(4, 5));
    // Only the low 16 bits remain: 70000 - 65536 = 4464.
    EXPECT_EQ(Node2(-3, 70000).shortY(), 4464);
    EXPECT_EQ(Node2(-3, 2).Abs(), Node2(3, 2));
    // The larger signed value wins, not the larger magnitude, or this would be 3.
    EXPECT_EQ(Node2(-3, 2).MaxDimen(), 2);
    EXPECT_EQ(Node2::ManhattanDistance(1, 2, -2, 6), 7);
    EXPECT_EQ(Node2::ChebyshevDistance(Node2(1, 2), Node2(-2, 6)), 4);
    EXPECT_EQ(Node2::rightDown + Node2::leftUp, Node2::zero);
}

TEST(CoordUtil, KeysPackBothHalves) {
    int16_t x16 = 0, y16 = 0;
    CoordUtil::GetNodeXY32(CoordUtil::GetNodeKey32(-1, -1), x16, y16);
    EXPECT_EQ(x16, -1);
    EXPECT_EQ(y16, -1);
    // x fills the low 16 bits and y the high 16. The sign of x must not spread into y: (-1, 0) is
    // 0x0000FFFF, and (0, -1) is 0xFFFF0000, which reads as -65536.
    EXPECT_EQ(CoordUtil::GetNodeKey32(-1, 0), 65535);
    EXPECT_EQ(CoordUtil::GetNodeKey32(0, -1), -65536);
    EXPECT_EQ(CoordUtil::GetNodeKey64(-1, 0), 4294967295);
    int x = 0, y = 0;
    CoordUtil::GetNodeXY64(CoordUtil::GetNodeKey64(-1, 0), x, y);
    EXPECT_EQ(Node2(x, y), Node2(-1, 0));
    CoordUtil::GetNodeXY64(CoordUtil::GetNodeKey64(INT32_MIN, -5), x, y);
    EXPECT_EQ(Node2(x, y), Node2(INT32_MIN, -5));
    // 123 * 100 + 45 is 12345, which comes out as 2345, while -3 * 100 + 4 is -296. Hashes can
    // thus be negative, and different nodes can share one.
    EXPECT_EQ(CoordUtil::normalHash->GetHashCode({123, 45}), 2345);
    EXPECT_EQ(CoordUtil::normalHash->GetHashCode({-3, 4}), -296);
}

TEST(CoordUtil, CellsInSight) {
    HashSet<int> near;
    CoordUtil::AppendPointNear32(near, 0, 0, 1);
    std::vector<int> keys;
    for (const auto& key : near)
        keys.push_back(key);
    EXPECT_THAT(keys, UnorderedElementsAre(CoordUtil::GetNodeKey32(0, 0), CoordUtil::GetNodeKey32(1, 0),
                                           CoordUtil::GetNodeKey32(-1, 0), CoordUtil::GetNodeKey32(0, 1),
                                           CoordUtil::GetNodeKey32(0, -1)));
    HashSet<int64_t> far;
    CoordUtil::AppendPointNear64(far, 10, 10, 3);
    // A diamond of range r has 2r(r + 1) + 1 cells, so 25 for range 3. The negative range below
    // adds nothing.
    EXPECT_EQ(far.Count(), 25);
    CoordUtil::AppendPointNear64(far, 10, 10, -1);
    EXPECT_EQ(far.Count(), 25);

    // Keys stop where 16 bits end.
    HashSet<int> edge;
    CoordUtil::AppendPointNear32(edge, INT16_MAX, 0, 1);
    // The neighbour at INT16_MAX + 1 has no key of its own, which leaves four of the five cells.
    EXPECT_EQ(edge.Count(), 4);
    EXPECT_THROW(CoordUtil::AppendPointNear64(far, 0, 0, INT32_MAX), RangeError);
}

TEST(MapConst, GridsAndBits) {
    const Array2D<uint8_t> two = MapConst::TwoDim(Bytes{0, 1, 2, 3, 4, 5}, 2, 3);
    // The second index runs fastest: cell (1, 1) of a 2 x 3 grid is item 1 * 3 + 1 = 4.
    EXPECT_EQ(two(1, 1), 4);
    EXPECT_EQ(MapConst::OneDim(two), (Bytes{0, 1, 2, 3, 4, 5}));
    // Missing cells are filled with zeros, but one byte too many is refused below.
    EXPECT_EQ(MapConst::TwoDim(Bytes{7}, 2, 2).items(), (Bytes{7, 0, 0, 0}));
    EXPECT_THROW(MapConst::TwoDim(Bytes(7), 2, 3), RangeError);
    EXPECT_FALSE(MapConst::TwoDim(std::optional<Bytes>(), 2, 3));

    // Bits are stored in whole 32 bit words: 33 bits take two words, so 8 bytes or 64 bools. Even
    // no bits take one word.
    EXPECT_EQ(MapConst::ToBytes(New<BitArray>(33))->size(), 8u);
    EXPECT_EQ(MapConst::ToBools(New<BitArray>(33)).Count(), 64);
    EXPECT_EQ(MapConst::ToBytes(New<BitArray>(0))->size(), 4u);

    Array2D<bool> fog(5, 7);
    // Cell (4, 6) is number 4 * 7 + 6 = 34, and 34 = 4 * 8 + 2. The 35 cells round up to two
    // words.
    fog(0, 0) = fog(4, 6) = fog(2, 3) = true;
    const std::optional<Bytes> packed = MapConst::ToBytes(fog);
    ASSERT_EQ(packed->size(), 8u);
    EXPECT_EQ((*packed)[0], 0x01);
    EXPECT_EQ((*packed)[4], 0x04) << "cell 34 is bit 2 of byte 4";
    EXPECT_EQ(MapConst::ToBools(packed, 5, 7).items(), fog.items()) << "a saved grid reads back";

    EXPECT_TRUE(MapConst::ItemEquals(List<Variant>{}, List<Variant>{}));
    EXPECT_FALSE(MapConst::ItemEquals(nullptr, List<Variant>{}));
    EXPECT_TRUE(MapConst::ItemEquals(nullptr, nullptr));
    // Two null lists are equal, yet two null items are not.
    EXPECT_FALSE(MapConst::ItemEquals(List<Variant>{Variant()}, List<Variant>{Variant()}));
    EXPECT_TRUE(MapConst::ItemEquals(List<Variant>{Variant(3)}, List<Variant>{Variant(3)}));
}

} // namespace
