/*
 * Checks a grid of 16-bit cell words: how occupying a cell packs two ids into one word, how world
 * positions map to cells and corners, and how the layers are saved as BSON and read back. TopLevel
 * parses the saved bytes independently of the library's own reader, so the layout is pinned down
 * and not merely the round trip. The later tests damage documents to show that a load rejects
 * them, then cover the array conversions and the CtNode arithmetic that the grid uses.
 */
#include "host/homebase/grid/CitadelData.h"
#include "core/Setting.h"
#include "host/homebase/grid/CitadelExtend.h"
#include "support/TestSupport.h"

using namespace Morvane::Citadel;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

/// The top-level elements of a BSON document as (type, key, offset of the value).
struct Element {
    uint8_t type;
    std::string key;
    size_t value;
};

// Walks the document from just after its 4-byte length to the zero byte that ends it. Each element
// is a type byte, a zero-terminated key and a value whose type decides how far to jump, so a wrong
// jump would misread everything after it.
std::vector<Element> TopLevel(const Bytes& bson) {
    std::vector<Element> elements;
    const auto int32At = [&](size_t at) {
        return static_cast<size_t>(bson[at] | bson[at + 1] << 8 | bson[at + 2] << 16 | bson[at + 3] << 24);
    };
    EXPECT_EQ(int32At(0), bson.size());
    EXPECT_EQ(bson.back(), 0);
    for (size_t at = 4; bson[at] != 0;) {
        Element element{bson[at], {}, 0};
        const size_t keyEnd = std::find(bson.begin() + static_cast<long>(at) + 1, bson.end(), 0) - bson.begin();
        element.key.assign(bson.begin() + static_cast<long>(at) + 1, bson.begin() + static_cast<long>(keyEnd));
        element.value = keyEnd + 1;
        // Doubles and 64-bit integers take 8 bytes and null takes none. A string's length counts
        // its final zero but not its own 4 bytes, so "floor" stores 6 and takes 10. Binary has one
        // more byte, the subtype, while the length of a document or array includes itself.
        switch (element.type) {
        case 0x01:
        case 0x12:
            at = element.value + 8;
            break;
        case 0x02:
            at = element.value + 4 + int32At(element.value);
            break;
        case 0x05:
            at = element.value + 5 + int32At(element.value);
            break;
        case 0x03:
        case 0x04:
            at = element.value + int32At(element.value);
            break;
        case 0x0A:
            at = element.value;
            break;
        default:
            ADD_FAILURE() << "unexpected element type " << int{element.type};
            return elements;
        }
        elements.push_back(element);
    }
    return elements;
}

TEST(CitadelData, OccupancyIsOneLevelDeep) {
    CitadelData grid("floor", {4, 3}, {1, 1});
    grid.SetAreaID(0, 0, 0x83);
    grid.DoOccupyGrid(0, 0, 0x05);
    // Occupying sets bit 15, moves the old id to the high byte and puts the new one in the low
    // byte: 0x83 under 0x05 gives 0x8305. The cast is needed because a word with bit 15 set is
    // negative as int16_t.
    EXPECT_EQ(static_cast<uint16_t>(grid.GetAreaID(0, 0)), 0x8305);
    // True is the answer for a cell that is already occupied, so it must not be read as "free".
    EXPECT_TRUE(grid.TryOccupyGrid(0, 0));
    EXPECT_FALSE(CitadelData::CanWalk(grid.GetAreaID(0, 0)));
    EXPECT_EQ(grid.GetVaidedAreaId(0, 0), 5);
    grid.UnOccupyGrid(0, 0);
    EXPECT_EQ(grid.GetAreaID(0, 0), 0x03) << "bit 7 does not come back";

    grid.SetAreaID(1, 0, 0x03);
    grid.DoOccupyGrid(1, 0, 0x01);
    grid.DoOccupyGrid(1, 0, 0x02);
    // There is room for one earlier id only: the second occupant pushes 0x01 into the high byte
    // and the 0x03 below it is lost. The first release restores 0x01, and the next finds nothing
    // to undo.
    EXPECT_EQ(static_cast<uint16_t>(grid.GetAreaID(1, 0)), 0x8102);
    grid.UnOccupyGrid(1, 0);
    EXPECT_EQ(grid.GetAreaID(1, 0), 0x01);
    grid.UnOccupyGrid(1, 0);
    EXPECT_EQ(grid.GetAreaID(1, 0), 0x01);

    // Cells outside the 4 by 3 grid are ignored by the writing calls and answered with false by
    // the test; an empty list answers true.
    grid.DoOccupyGrid(4, 0, 1);
    grid.UnOccupyGrid(-1, 0);
    EXPECT_FALSE(grid.TryOccupyGrid(4, 0));
    EXPECT_TRUE(grid.TryOccupyGridByList({}));
    EXPECT_FALSE(grid.TryOccupyGridByList({{0, 0}, {2, 2}}));
    grid.DoOccplyGridByList({{2, 2}, {3, 2}}, 3);
    EXPECT_EQ(static_cast<uint16_t>(grid.GetAreaID(3, 2)), 0x8003);
    grid.UnOccupyGridByList({{2, 2}, {3, 2}});
    EXPECT_EQ(grid.GetAreaID(3, 2), 0);
}

TEST(CitadelData, WorldAndCells) {
    CitadelData grid("floor", {4, 3}, {2, 2});
    grid.origionPoint = {10, 0, 20};
    // The offset from the origin is divided by the cell size and floored: 3.9 / 2 gives 1, and
    // -0.1 / 2 gives -1. Truncation would put that last position in cell 0.
    EXPECT_EQ(grid.GetGridByWorldPosition(Vector3(13.9f, 5, 20.1f)), CtNode(1, 0));
    EXPECT_EQ(grid.GetGridByWorldPosition(Vector3(9.9f, 0, 20)), CtNode(-1, 0));
    // A cell maps to its centre, 10 + 1.5 * 2 = 13, while a point below is a corner, 10 + 1 * 2 =
    // 12.
    EXPECT_EQ(grid.GetWorldPositionByGrid(1, 0, 0), Vector3(13, 0, 21));
    EXPECT_EQ(grid.GetWorldPositionByPointXY(1, 2, 3), Vector3(12, 3, 24));
    // Points round halves to the even number: 5 / 2 = 2.5 gives 2, and 15 / 2 = 7.5 in the next
    // check gives 8.
    EXPECT_EQ(grid.GetPointByWorldPosition(Vector3(15, 0, 20)), CtNode(2, 0));
    EXPECT_EQ(grid.GetPointByWorldPosition(15, 20), CtNode(8, 10)) << "this form ignores the origin";
    EXPECT_EQ(grid.ClampNode({-5, 9}), CtNode(0, 2));

    CitadelData unit("unit", {4, 3}, {1, 1});
    EXPECT_TRUE(unit.IsVaildWorldPostion(3.99f, 2.5f));
    EXPECT_FALSE(unit.IsVaildWorldPostion(4.0f, 1.0f));
    EXPECT_FALSE(unit.IsVaildWorldPostion(-0.01f, 1.0f));
}

TEST(CitadelData, LayersAndFills) {
    CitadelData grid("floor", {4, 3}, {1, 1});
    // Heights are kept as thousandths in 16 bits, so 40 metres becomes 40000 and wraps to 40000 -
    // 65536 = -25536, which reads back as -25.536.
    for (const auto& [metres, stored] : {std::pair{1.2345f, 1235}, {-0.0004f, 0}, {40.0f, -25536}}) {
        grid.SetPointY(1, 1, metres);
        EXPECT_EQ(grid.areaY(1, 1), stored) << metres;
    }
    EXPECT_FLOAT_EQ(grid.GetPointY(1, 1), -25.536f);
    EXPECT_EQ(grid.GetPointY(9, 9), 0.0f);

    // The corners may come in either order and both are included: x 1 to 3 and y 1 to 2 make 6
    // cells.
    grid.SetAreaIDsByStartAndEnd({3, 1}, {1, 2}, 7);
    int written = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            written += grid.GetAreaID(x, y) == 7 ? 1 : 0;
    EXPECT_EQ(written, 6);
    EXPECT_EQ(grid.GetAreaID(1, 1), 7);
    EXPECT_EQ(grid.GetAreaID(0, 1), 0);
    // The cell off the grid is skipped, and only the low byte of 0x1FF is stored.
    grid.SetAreaIDsByList({{0, 0}, {9, 9}}, 0x1FF);
    EXPECT_EQ(grid.GetAreaID(0, 0), 0xFF);

    // A cell without a trigger gives no value, but a cell off the grid gives an empty string.
    EXPECT_EQ(grid.GetTriggerId(0, 0), std::nullopt);
    EXPECT_EQ(grid.GetTriggerId(-1, 0), "");
    grid.SetTriggerId(0, 0, "trigger1");
    EXPECT_EQ(grid.GetTriggerId(0, 0), "trigger1");
}

TEST(CitadelData, SavedSurfaceIsExactAndComesBack) {
    // Unequal sides and a different cell for each layer make swapped axes or swapped layers show
    // up.
    CitadelData grid("floor", {2, 3}, {0.5f, 2});
    grid.origionPoint = {1, 2, 3};
    grid.SetAreaID(1, 2, static_cast<int16_t>(0x8203));
    grid.SetExtendAreaID(0, 1, 9);
    grid.SetPointY(1, 0, 0.25f);
    grid.SetChunkId(0, 2, 4);
    grid.SetTriggerId(1, 1, "trigger2");
    const Bytes bson = CitadelData::ToBytes(grid);

    const std::vector<Element> elements = TopLevel(bson);
    std::vector<std::pair<int, std::string>> layout;
    for (const Element& element : elements)
        layout.emplace_back(element.type, element.key);
    EXPECT_THAT(layout,
                ElementsAre(std::pair{0x02, "name"}, std::pair{0x12, "width"}, std::pair{0x12, "height"},
                            std::pair{0x01, "gridWidth"}, std::pair{0x01, "gridHeight"}, std::pair{0x05, "area"},
                            std::pair{0x05, "extArea"}, std::pair{0x04, "origionPoint"}, std::pair{0x04, "areaHeight"},
                            std::pair{0x04, "chunk"}, std::pair{0x04, "triggerIds"}));
    const size_t area = elements[5].value;
    EXPECT_EQ(bson[area], 12) << "2 bytes for each of the 6 cells";
    EXPECT_EQ(bson[area + 4], 0x00) << "subtype";
    // Cells are stored column by column: (1, 2) is word 1 * 3 + 2 = 5, at byte 10, low byte first.
    // The 5 skips the length and the subtype.
    EXPECT_EQ(bson[area + 5 + 10], 0x03);
    EXPECT_EQ(bson[area + 5 + 11], 0x82);

    const Ref<CitadelData> back = CitadelData::LoadFrom(bson, "other");
    EXPECT_EQ(back->name, "floor");
    EXPECT_EQ(back->size, CtNode(2, 3));
    EXPECT_EQ(back->gridSize, Vector2(0.5f, 2));
    EXPECT_EQ(back->origionPoint, Vector3(1, 2, 3));
    EXPECT_EQ(back->area.items(), grid.area.items());
    EXPECT_EQ(back->extendArea.items(), grid.extendArea.items());
    EXPECT_EQ(back->areaY.items(), grid.areaY.items());
    EXPECT_EQ(back->chunk.items(), grid.chunk.items());
    EXPECT_EQ(back->triggerIds.items(), grid.triggerIds.items());
    EXPECT_EQ(CitadelData::ToBytes(*back), bson);

    // A missing name is written as null.
    grid.name = std::nullopt;
    EXPECT_EQ(TopLevel(CitadelData::ToBytes(grid))[0].type, 0x0A);
}

TEST(CitadelData, BadDocumentsFailBeforeAllocating) {
    CitadelData grid("floor", {2, 2}, {1, 1});
    const Bytes bson = CitadelData::ToBytes(grid);
    const auto load = [](const JObject& document) { return CitadelData::LoadFrom(document.ToBson()); };
    for (size_t length : {size_t{0}, size_t{3}, bson.size() / 2, bson.size() - 1})
        EXPECT_ANY_THROW(CitadelData::LoadFrom(ByteView(bson).first(length))) << length;

    // Each call parses the document afresh, so one edit does not carry over into the next check.
    const auto edited = [&](std::string_view key, const Variant& value) {
        const Ref<JObject> document = JObject::FromBson(bson);
        document->Set(key, value);
        return document;
    };
    EXPECT_THROW(load(*edited("width", -1)), RangeError);
    EXPECT_ANY_THROW(load(*edited("width", int64_t{1} << 40)));
    // With a width of 2 this makes 2^31 cells, one more than a signed 32-bit count can hold.
    EXPECT_THROW(load(*edited("height", 1 << 30)), RangeError);
    EXPECT_ANY_THROW(load(*edited("width", "two")));
    // Ten bytes are five words for four cells.
    EXPECT_THROW(load(*edited("area", Bytes(10))), RangeError) << "more values than cells";
    EXPECT_THROW(load(*edited("width", 3)), RangeError) << "too few heights";

    EXPECT_THROW(CitadelData("negative", {-1, 2}, {1, 1}), RangeError);
    EXPECT_THROW(CitadelData("huge", {1 << 16, 1 << 16}, {1, 1}), RangeError);

    // Fewer words leave the other cells 0.
    const Ref<CitadelData> shortArea = load(*edited("area", Bytes{1, 0, 2}));
    // Three bytes hold one whole word, 1; the odd last byte is dropped.
    EXPECT_EQ(shortArea->area.items(), (std::vector<int16_t>{1, 0, 0, 0}));

    // A failed read changes nothing.
    CitadelData kept("kept", {1, 1}, {1, 1});
    EXPECT_ANY_THROW(kept.ReadFrom(*edited("gridWidth", "wide")));
    EXPECT_THROW(kept.ReadFrom(*edited("width", 3)), RangeError);
    EXPECT_EQ(kept.name, "kept");
    EXPECT_EQ(kept.size, CtNode(1, 1));
}

TEST(CitadelExtend, WordsAndBits) {
    const Array2D<int16_t> words = CitadelExtend::ToShorts(Bytes{1, 2, 3, 4, 5}, 1, 2);
    EXPECT_EQ(words.items(), (std::vector<int16_t>{0x0201, 0x0403}));
    EXPECT_EQ(CitadelExtend::ToBytes(words), (Bytes{1, 2, 3, 4}));
    // Bits are saved in whole 32-bit words, so 33 bits need 8 bytes, and a single bit comes back
    // as 32.
    EXPECT_EQ(CitadelExtend::ToBytes(New<BitArray>(33))->size(), 8u);
    EXPECT_EQ(CitadelExtend::ToBools(New<BitArray>(1)).Count(), 32);
    EXPECT_THROW(CitadelExtend::TwoDim(Array<int16_t>{1, 2, 3}, 1, 2), RangeError);
    EXPECT_FALSE(CitadelExtend::OneDim(Array2D<int16_t>(nullptr)));

    // A saved grid of any size reads back.
    for (const auto& [x, y] : {std::pair{3, 5}, {1, 1}, {8, 4}, {7, 9}}) {
        // The sizes give 15, 1, 32 and 63 cells, so the last word is partly filled in three cases
        // and exactly full in one.
        Array2D<bool> cells(x, y);
        for (size_t index = 0; index < cells.items().size(); ++index)
            cells.items()[index] = index % 3 == 0;
        const Array2D<bool> back = CitadelExtend::ToBools(CitadelExtend::ToBytes(cells), x, y);
        EXPECT_EQ(back.items(), cells.items()) << x << " by " << y;
    }
    EXPECT_EQ((*CitadelExtend::ToBytes(Array2D<bool>(0, 0))).size(), 4u);
}

TEST(CtNode, ValuesAndText) {
    // Division truncates towards zero, and dividing by zero gives the zero node instead of
    // trapping.
    EXPECT_EQ(CtNode(7, -7) / 2, CtNode(3, -3));
    EXPECT_EQ(CtNode(7, -7) / 0, CtNode(0, 0));
    EXPECT_EQ(CtNode(3, -2).GetStringKey(), "3|-2");
    EXPECT_EQ(CtNode(3, -2).ToString(), "CitadelNode(3,-2)");
    CtNode node(5, 9);
    EXPECT_EQ(node.Clamp(0, 3, 0, 3), CtNode(3, 3));
    node.Set(4, 5);
    EXPECT_EQ(node, CtNode(4, 5));
    EXPECT_EQ(CtNode(2, -3).GetHashCode(), 2 ^ (-3 << 2));
    // The smallest integer has no positive counterpart, so it stays negative.
    EXPECT_EQ(CtNode(INT32_MIN, 0).Abs().x, INT32_MIN);
}

} // namespace
