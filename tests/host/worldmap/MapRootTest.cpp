/*
 * Takes a map document through its saved forms, its header rules and its cell geometry. SampleMap
 * builds the map most tests start from, and Layout reads raw BSON so that element types and order
 * are checked without the loader's help. Loading must either succeed as a whole or leave the map
 * as it was, which the tests of bad input hold it to.
 */
#include "host/worldmap/document/MapRoot.h"
#include "support/TestSupport.h"

using namespace EditableMap;
using testing::ElementsAre;

namespace {

// The two grid sizes differ so that a mix-up of the axes shows: the world is 6 * 2.5 = 15 wide and
// 4 * 2 = 8 high.
Ref<MapRoot> SampleMap() {
    const Ref<JObject> header = JObject::Parse(
        R"({"version": 1, "name": "isle", "width": 6, "height": 4, "gridWidth": 2.5, "gridHeight": 2,
            "customData": {"weather": "rain"}})");
    auto map = New<MapRoot>();
    map->ReadFrom(header);
    return map;
}

/// (type, key) of each top-level element of a BSON document of scalars and documents.
std::vector<std::pair<int, std::string>> Layout(const Bytes& bson) {
    std::vector<std::pair<int, std::string>> layout;
    // Starts past the document's own 4 byte length and stops at the zero byte that closes the
    // element list.
    for (size_t at = 4; at < bson.size() && bson[at] != 0;) {
        const int type = bson[at];
        const auto keyEnd =
            static_cast<size_t>(std::find(bson.begin() + static_cast<long>(at) + 1, bson.end(), 0) - bson.begin());
        layout.emplace_back(
            type, std::string(bson.begin() + static_cast<long>(at) + 1, bson.begin() + static_cast<long>(keyEnd)));
        const size_t value = keyEnd + 1;
        // Reads just the low two bytes of the little-endian length, so a value must stay below
        // 65536 bytes.
        const size_t length = bson[value] | bson[value + 1] << 8;
        // Doubles (0x01) and 64 bit integers (0x12) take 8 bytes. A string's length leaves out its
        // own 4 byte prefix, while a document's length includes it. Any other type would be
        // stepped over wrongly.
        at = type == 0x01 || type == 0x12 ? value + 8 : type == 0x02 ? value + 4 + length : value + length;
    }
    return layout;
}

TEST(MapRoot, SavedAsTextOrBsonAndLoadedBack) {
    const Ref<MapRoot> map = SampleMap();
    const Bytes text = MapRoot::ToBytes(*map, false, JsonFormatting::Indented);
    EXPECT_EQ(Bytes(text.begin(), text.begin() + 3), MapRoot::UTF8BomBytes());
    const Bytes bson = MapRoot::ToBytes(*map, true);
    // gridHeight is a double although the header gave a plain 2, and whole numbers are written
    // with 64 bits.
    EXPECT_THAT(Layout(bson), ElementsAre(std::pair{0x12, "version"}, std::pair{0x02, "name"}, std::pair{0x12, "width"},
                                          std::pair{0x12, "height"}, std::pair{0x01, "gridWidth"},
                                          std::pair{0x01, "gridHeight"}, std::pair{0x03, "customData"}));

    // LoadFrom is not told the format and has to find it from the bytes. Saving each result as
    // BSON again must give the same bytes, so no form loses or reorders anything that BSON holds.
    for (const Bytes& saved : {text, bson, MapRoot::ToBytes(*map, false)}) {
        const Ref<MapRoot> back = MapRoot::LoadFrom(saved);
        EXPECT_EQ(back->name, "isle");
        EXPECT_EQ(back->size, Node2(6, 4));
        EXPECT_EQ(back->worldSize(), Vector2(15, 8));
        EXPECT_EQ(back->customData()->At("weather").ToText(), "rain");
        EXPECT_EQ(MapRoot::ToBytes(*back, true), bson);
    }
    EXPECT_EQ(MapRoot::LoadFrom(bson, "kept")->name, "kept") << "a given name stays";
}

TEST(MapRoot, HeaderDefaultsAndTheOldPlayerLayer) {
    // The extra text goes in before the closing brace, so it must be empty or begin with a comma.
    const auto read = [](std::string_view extra) {
        const Ref<JObject> header =
            JObject::Parse(std::string(R"({"version": 2, "width": 1, "height": 1, "gridWidth": 1, "gridHeight": 1)") +
                           std::string(extra) + "}");
        auto map = New<MapRoot>("named");
        map->ReadFrom(header);
        return map;
    };
    // Custom data that is not an object counts as an empty one.
    EXPECT_EQ(read(R"(, "customData": 5)")->customData()->Count(), 0);
    // Static, so it holds the version from the last header read by any map.
    EXPECT_EQ(MapRoot::curReadVersion, 2);

    const Ref<MapRoot> migrated = read(R"(, "customData": {"playerInfo": {"hat": 1}},
        "playerLayer": {"itemList": [{"posX": 3, "posY": 4, "playerDir": 2, "cameraViewDir": 1}]})");
    const Ref<JObject> player = migrated->customData()->GetObject("playerInfo");
    // The old layer's fields join the player info after what was already there, and cameraViewDir
    // moves to an object of its own. An empty item list creates neither object.
    EXPECT_THAT(player->Keys().items(), ElementsAre("hat", "posX", "posY", "playerDir"));
    EXPECT_EQ(player->At("posY").ToInt(), 4);
    EXPECT_EQ(migrated->customData()->GetObject("cameraInfo")->At("cameraViewDir").ToInt(), 1);
    EXPECT_EQ(read(R"(, "playerLayer": {"itemList": []})")->customData()->Count(), 0);
}

TEST(MapRoot, BadDocumentsChangeNothing) {
    const Ref<MapRoot> map = SampleMap();
    const Bytes bson = MapRoot::ToBytes(*map, true);
    const std::string text = "\xEF\xBB\xBF{\"version\": 1}";
    // In turn: nothing, a cut byte order mark, BSON short of its last byte, a marked text without
    // sizes, and a header text without the mark.
    for (const Bytes& bad : {Bytes(), Bytes{0xEF, 0xBB}, Bytes(bson.begin(), bson.end() - 1), ToBytes(text),
                             ToBytes(R"({"version": 1, "width": 1, "height": 1, "gridWidth": 1, "gridHeight": 1})")}) {
        EXPECT_ANY_THROW(MapRoot::LoadFrom(bad)) << bad.size();
    }
    // A negative width, a cell count of 10,000,000,000 that overflows 32 bits, and an object where
    // a number belongs.
    for (const char* header : {R"({"version": 1, "width": -4, "height": 4, "gridWidth": 1, "gridHeight": 1})",
                               R"({"version": 1, "width": 100000, "height": 100000, "gridWidth": 1, "gridHeight": 1})",
                               R"({"version": 1, "width": 4, "height": 4, "gridWidth": {}, "gridHeight": 1})"}) {
        EXPECT_ANY_THROW(map->ReadFrom(JObject::Parse(header))) << header;
    }
    // The last bad header had a valid size of 4 x 4 before its broken gridWidth. The old size
    // survives only if all fields are checked before any is assigned.
    EXPECT_EQ(map->size, Node2(6, 4));
    EXPECT_EQ(map->gridSize, Vector2(2.5f, 2));
}

TEST(MapRoot, CellsAndWorld) {
    const Ref<MapRoot> map = SampleMap();
    map->area = Array2D<uint8_t>(6, 4);
    map->SetAreaID(5, 3, 9);
    // Column 6 is just outside a width of 6. The checked calls ignore such a write and read 0
    // outside, while the raw read throws.
    map->SetAreaID(6, 3, 9);
    EXPECT_EQ(map->GetAreaID(5, 3), 9);
    EXPECT_EQ(map->GetAreaID(-1, 3), 0);
    EXPECT_THROW(map->RawGetAreaID(6, 0), RangeError);
    // Points go to the nearest whole number with halves going to the even one: 2.5 gives 2 and 3.5
    // gives 4.
    EXPECT_EQ(map->GetPointByWorldPosition({2.5f * 2.5f, 0, 0}), Node2(2, 0));
    EXPECT_EQ(map->GetPointByWorldPosition({3.5f * 2.5f, 0, 0}), Node2(4, 0));
    // Grids round down instead: -0.1 / 2.5 lands in -1, where cutting towards zero would give 0,
    // and 3.9 / 2 lands in 1.
    EXPECT_EQ(map->GetGridByWorldPosition({-0.1f, 0, 3.9f}), Node2(-1, 1));
    // The centre of the cell: 1.5 * 2.5 = 3.75 and 1.5 * 2 = 3, with the height passed through.
    EXPECT_EQ(map->GetWorldPositionByGrid(1, 1, 7), Vector3(3.75f, 7, 3));
    EXPECT_EQ(map->ClampNode({-5, 70}), Node2(0, 3));
    EXPECT_TRUE(map->IsValidNode(5.5f, 0.0f));
    EXPECT_FALSE(map->IsValidNode(6.0f, 0.0f));
}

TEST(MapItemLayers, ItemsAreFreeObjects) {
    const Ref<MapRoot> map = SampleMap();
    const Ref<MapBuildingLayer> layer = map->buildingLayer();
    // The layer is created once and kept, so both calls answer the same object.
    EXPECT_EQ(map->buildingLayer(), layer);
    layer->ReadFrom(JObject::Parse(R"({"itemList": [{"id": 1}, {"id": 2, "hp": 5}]})"));
    ASSERT_EQ(layer->itemList.Count(), 2);
    const auto written = New<JObject>();
    layer->WriteTo(written);
    EXPECT_EQ(written->ToJson(), R"({"itemList":[{"id":1},{"id":2,"hp":5}]})");
    // Each read replaces the list, so an itemList that is not an array empties it instead of
    // keeping the old items.
    layer->ReadFrom(JObject::Parse(R"({"itemList": {"id": 1}})"));
    EXPECT_EQ(layer->itemList.Count(), 0);
    layer->ReadFrom(nullptr);
    EXPECT_EQ(layer->itemList.Count(), 0);
}

} // namespace
