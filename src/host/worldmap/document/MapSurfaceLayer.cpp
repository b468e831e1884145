/*
 * Stores which cells a ground surface covers, and which of their edges are cut, as packed bits,
 * and turns them into rotated tiles. A tile belongs to a corner where four cells meet, so one cell
 * influences several tiles. CreateDisplayObject applies one of three rule sets, asks the shared
 * getTileObject delegate for a tile and files it in _displayObjectMap under its node key; the
 * recycling methods empty that map. Setting a tag redraws nothing, so a caller has to follow it
 * with UpdateDisplay. Reading fits an item to the array sizes its constructor derived from the
 * map.
 */
#include "host/worldmap/document/MapSurfaceLayer.h"

#include "engine/scene/Transform.h"
#include "host/grids/Grids.h"
#include "host/services/json/JsonValueExtension.h"
#include "host/worldmap/coordinates/CoordUtil.h"
#include "host/worldmap/document/MapRoot.h"
#include "host/worldmap/document/internal/ItemList.h"

namespace EditableMap {

using Json = JsonValueExtension;

namespace {

// The values are bit positions inside a cell's four-bit slicing tag, so renumbering them would
// change the meaning of stored documents.
enum Edge { kRight = 0, kTop = 1, kLeft = 2, kBottom = 3 };
enum Kind { kPlain = 0, kSliced = 1, kRoad = 2 };

/// A coordinate moved by `step` cells, wrapping past the ends of int rather than overflowing: a script may ask
/// for any cell, and one that wraps lies outside every map.
int Offset(int coordinate, int step) {
    return static_cast<int>(static_cast<uint32_t>(coordinate) + static_cast<uint32_t>(step));
}

int Next(int coordinate) {
    return Offset(coordinate, 1);
}

/// The four cells round a corner: a at (x, y), b to its right, c above b, d above a.
struct Corner {
    bool a, b, c, d;
    int count() const { return a + b + c + d; }
};

// Results are passed in the order both, first only, second only, neither. With 2, 4, 3, 1 an uncut
// pair gives 1, the second flag alone 3, the first alone 4 and both 2.
int Pair(bool p, bool q, int both, int pOnly, int qOnly, int neither) {
    return p && q ? both : p ? pOnly : q ? qOnly : neither;
}

/// The plain rules; also the turns that the other rules share.
int PlainIndex(Corner m, int& dir) {
    // Covers the cases that return without choosing a turn: no cell, all four cells, and the
    // diagonal of b and d.
    dir = 0;
    switch (m.count()) {
    case 1:
        // Going round from b to c, d and a takes 90 degrees off the turn at each step, so one tile
        // shape serves four positions. The later cases follow the same sequence.
        dir = m.b ? 0 : m.c ? 270 : m.d ? 180 : 90;
        return 1;
    case 2:
        // Both diagonals have to be ruled out before the chain below, whose last arm takes any
        // remaining pair for d and a.
        if (m.b && m.d)
            return 20;
        if (m.a && m.c) {
            dir = 90;
            return 20;
        }
        dir = m.a && m.b ? 0 : m.b && m.c ? 270 : m.c && m.d ? 180 : 90;
        return 2;
    case 3:
        // With three cells the turn follows the one that is missing.
        dir = !m.a ? 0 : !m.b ? 270 : !m.c ? 180 : 90;
        return 3;
    case 4:
        return 4;
    default:
        return 0;
    }
}

} // namespace

MapSurfaceItem::MapSurfaceItem(const Ref<MapRoot>& root) : MapObject(root) {
    // At least one cell is assumed, so that cells - 1 cannot wrap on an empty map. The divisions
    // round up: 100 cells need 99 / 8 + 1 = 13 tag bytes and 99 / 2 + 1 = 50 slicing bytes.
    const size_t cells = std::max<size_t>(1, grids::CheckedCellCount(mapWidth(), mapHeight(), "the map"));
    tag.resize((cells - 1) / 8 + 1);
    slicingTags.resize((cells - 1) / 2 + 1);
}

Ref<Transform> MapSurfaceItem::itemRoot() const {
    return _itemRoot;
}

int MapSurfaceItem::displayObjectCount() const {
    return static_cast<int>(_displayObjectMap.size());
}

Ref<SceneObject> MapSurfaceItem::GetDisplayObject(Node2 node) const {
    const auto found = _displayObjectMap.find(CoordUtil::GetNodeKey64(node.x, node.y));
    return found == _displayObjectMap.end() ? nullptr : found->second;
}

bool MapSurfaceItem::GetTag(Node2 node) const {
    return GetTag(node.x, node.y);
}

bool MapSurfaceItem::GetTag(int x, int y) const {
    if (!grids::Contains(mapWidth(), mapHeight(), x, y))
        return false;
    // On a map 10 wide, cell (3, 2) has index 23, which is bit 7 of byte 2.
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(mapWidth());
    // The array is a public field sized at construction, so its length is checked apart from the
    // map bounds.
    return index / 8 < tag.size() && (tag[index / 8] >> (index % 8) & 1) != 0;
}

void MapSurfaceItem::SetTag(Node2 node, bool value) {
    SetTag(node.x, node.y, value);
}

void MapSurfaceItem::SetTag(int x, int y, bool value) {
    if (!grids::Contains(mapWidth(), mapHeight(), x, y))
        return;
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(mapWidth());
    if (index / 8 >= tag.size())
        return;
    const auto bit = static_cast<uint8_t>(1u << (index % 8));
    tag[index / 8] = static_cast<uint8_t>(value ? tag[index / 8] | bit : tag[index / 8] & ~bit);
}

uint8_t MapSurfaceItem::GetSlicingTagFull(int x, int y) const {
    if (!grids::Contains(mapWidth(), mapHeight(), x, y))
        return 0;
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(mapWidth());
    if (index / 2 >= slicingTags.size())
        return 0;
    // Even indices use the low half of a byte and odd ones the high half: index 23 is the high
    // half of byte 11.
    return static_cast<uint8_t>(index % 2 == 0 ? slicingTags[index / 2] & 0x0F : slicingTags[index / 2] >> 4);
}

void MapSurfaceItem::SetSlicingTagFull(int x, int y, uint8_t value) {
    if (!grids::Contains(mapWidth(), mapHeight(), x, y))
        return;
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(mapWidth());
    if (index / 2 >= slicingTags.size())
        return;
    uint8_t& byte = slicingTags[index / 2];
    const auto nibble = static_cast<uint8_t>(value & 0x0F);
    // The other half of the byte belongs to a neighbouring cell and has to survive the write.
    byte = static_cast<uint8_t>(index % 2 == 0 ? (byte & 0xF0) | nibble : (byte & 0x0F) | nibble << 4);
}

bool MapSurfaceItem::GetSlicingTag(int x, int y, int quad) const {
    return quad >= 0 && quad < 4 && (GetSlicingTagFull(x, y) >> quad & 1) != 0;
}

void MapSurfaceItem::SetSlicingTag(int x, int y, int quad, bool value) {
    if (quad < 0 || quad >= 4)
        return;
    const auto bit = static_cast<uint8_t>(1u << quad);
    // The other three edges are read back first so that they keep their state. Outside the map
    // this reads 0 and the write below is dropped.
    const uint8_t full = GetSlicingTagFull(x, y);
    SetSlicingTagFull(x, y, static_cast<uint8_t>(value ? full | bit : full & ~bit));
}

bool MapSurfaceItem::GetRightSlicingTag(int x, int y) const {
    return GetSlicingTag(x, y, kRight);
}

bool MapSurfaceItem::GetTopSlicingTag(int x, int y) const {
    return GetSlicingTag(x, y, kTop);
}

bool MapSurfaceItem::GetLeftSlicingTag(int x, int y) const {
    return GetSlicingTag(x, y, kLeft);
}

bool MapSurfaceItem::GetBottomSlicingTag(int x, int y) const {
    return GetSlicingTag(x, y, kBottom);
}

int MapSurfaceItem::GetNoSlicingDisplayIndex(int x, int y, Out<int> dir) const {
    // Cells past the map's edge count as uncovered, so a surface that reaches the right or top
    // border gets edge tiles there.
    return PlainIndex({GetTag(x, y), GetTag(Next(x), y), GetTag(Next(x), Next(y)), GetTag(x, Next(y))}, dir);
}

int MapSurfaceItem::GetSlicingDisplayIndex(int x, int y, Out<int> dir) const {
    const Corner m{GetTag(x, y), GetTag(Next(x), y), GetTag(Next(x), Next(y)), GetTag(x, Next(y))};
    const auto cut = [&](int cx, int cy, int edge) { return GetSlicingTag(cx, cy, edge); };
    const int ax = x, ay = y, bx = Next(x), by = y, cx = Next(x), cy = Next(y), dx = x, dy = Next(y);
    // Only the turn is taken from the plain rules; the index is chosen below from the cuts.
    PlainIndex(m, dir);
    switch (m.count()) {
    case 1:
        // A lone cell meets the corner with two of its edges. Their order turns with the tile,
        // left and top for b becoming bottom and left for c, so an index means the same cut at
        // every turn.
        if (m.b)
            return Pair(cut(bx, by, kLeft), cut(bx, by, kTop), 2, 4, 3, 1);
        if (m.c)
            return Pair(cut(cx, cy, kBottom), cut(cx, cy, kLeft), 2, 4, 3, 1);
        if (m.d)
            return Pair(cut(dx, dy, kRight), cut(dx, dy, kBottom), 2, 4, 3, 1);
        return Pair(cut(ax, ay, kTop), cut(ax, ay, kRight), 2, 4, 3, 1);
    case 2:
        // On a diagonal the four touching edges are independent and are added as bits, giving 20
        // to 35. If b is cut at the top and d at the right, the index is 20 + 2 + 4 = 26.
        if (m.b && m.d)
            return 20 + cut(bx, by, kLeft) + 2 * cut(bx, by, kTop) + 4 * cut(dx, dy, kRight) + 8 * cut(dx, dy, kBottom);
        if (m.a && m.c)
            return 20 + cut(ax, ay, kTop) + 2 * cut(ax, ay, kRight) + 4 * cut(cx, cy, kBottom) + 8 * cut(cx, cy, kLeft);
        // For two neighbours only the edges that face the uncovered pair count, here the tops of a
        // and b.
        if (m.a && m.b)
            return Pair(cut(ax, ay, kTop), cut(bx, by, kTop), 6, 8, 7, 5);
        if (m.b && m.c)
            return Pair(cut(bx, by, kLeft), cut(cx, cy, kLeft), 6, 8, 7, 5);
        if (m.c && m.d)
            return Pair(cut(cx, cy, kBottom), cut(dx, dy, kBottom), 6, 8, 7, 5);
        return Pair(cut(dx, dy, kRight), cut(ax, ay, kRight), 6, 8, 7, 5);
    case 3:
        // With three cells the two edges that border the missing cell decide.
        if (!m.a)
            return Pair(cut(dx, dy, kBottom), cut(bx, by, kLeft), 10, 12, 11, 9);
        if (!m.b)
            return Pair(cut(ax, ay, kRight), cut(cx, cy, kBottom), 10, 12, 11, 9);
        if (!m.c)
            return Pair(cut(bx, by, kTop), cut(dx, dy, kRight), 10, 12, 11, 9);
        return Pair(cut(cx, cy, kLeft), cut(ax, ay, kTop), 10, 12, 11, 9);
    case 4:
        return 13;
    default:
        return 0;
    }
}

int MapSurfaceItem::GetSingleRoadDisplayIndex(int x, int y, Out<int> dir) const {
    const Corner m{GetTag(x, y), GetTag(Next(x), y), GetTag(Next(x), Next(y)), GetTag(x, Next(y))};
    // Road rules also look at cells beyond the four round the corner, which is why offsets from -1
    // to 2 occur.
    const auto at = [&](int ox, int oy) { return GetTag(Offset(x, ox), Offset(y, oy)); };
    const auto cut = [&](int ox, int oy, int edge) { return GetSlicingTag(Offset(x, ox), Offset(y, oy), edge); };
    const int plain = PlainIndex(m, dir);
    switch (m.count()) {
    case 1:
        return 1;
    case 3:
        // The cells tested are the two outer neighbours of the cell opposite the gap. Without a,
        // that cell is c at (1, 1), and its neighbours are (2, 1) and (1, 2).
        if (!m.a)
            return at(2, 1) || at(1, 2) ? 4 : 3;
        if (!m.b)
            return at(0, 2) || at(-1, 1) ? 4 : 3;
        if (!m.c)
            return at(-1, 0) || at(0, -1) ? 4 : 3;
        return at(1, -1) || at(2, 0) ? 4 : 3;
    case 2: {
        // Roads draw nothing where cells touch only diagonally; the turn is reset because one
        // diagonal has set it to 90.
        if (plain == 20) {
            dir = 0;
            return 0;
        }
        struct Side {
            int o[4][2];
            int p[3];
            int q[3];
        };
        // In o, the first two offsets are the outer neighbours of the side's first cell and the
        // last two those of its second. p and q name each cell's offset and its edge towards the
        // uncovered pair.
        const Side side = m.a && m.b   ? Side{{{0, -1}, {-1, 0}, {1, -1}, {2, 0}}, {0, 0, kTop}, {1, 0, kTop}}
                          : m.b && m.c ? Side{{{2, 0}, {1, -1}, {2, 1}, {1, 2}}, {1, 0, kLeft}, {1, 1, kLeft}}
                          : m.c && m.d ? Side{{{1, 2}, {2, 1}, {0, 2}, {-1, 1}}, {1, 1, kBottom}, {0, 1, kBottom}}
                                       : Side{{{-1, 1}, {0, 2}, {-1, 0}, {0, -1}}, {0, 1, kRight}, {0, 0, kRight}};
        const auto outer = [&](int i) { return at(side.o[i][0], side.o[i][1]); };
        // The order is a priority: covered outer neighbours outrank cuts, and the first cell
        // outranks the second. A side whose first cell has both neighbours gives 5 even if its
        // edge is cut.
        if (outer(0) && outer(1))
            return 5;
        if (outer(2) && outer(3))
            return 6;
        if (cut(side.p[0], side.p[1], side.p[2]))
            return 7;
        if (cut(side.q[0], side.q[1], side.q[2]))
            return 8;
        return 2;
    }
    default:
        // A fully covered corner ends here too, so unlike the other rules this one shows no tile
        // inside a wide area.
        dir = 0;
        return 0;
    }
}

void MapSurfaceItem::CreateDisplayObjects() {
    if (!_itemRoot) {
        _itemRoot = &New<SceneObject>("Surface_" + source.value_or(""))->transform();
        if (displayRoot)
            _itemRoot->SetParent(displayRoot, false);
    }
    // Runs on each call, so changes to halfOffset or yOffset also reach a root that already
    // exists.
    UpdateDisplayRootOffset();
    for (int x = 0; x < mapWidth(); ++x) {
        for (int y = 0; y < mapHeight(); ++y)
            CreateDisplayObject({x, y});
    }
}

void MapSurfaceItem::CreateDisplayObject(Node2 node) {
    int dir = 0;
    // singleRoad wins over slicing, and any slicing value other than 1 falls back to the plain
    // rules.
    const int kind = singleRoad ? kRoad : slicing == 1 ? kSliced : kPlain;
    const int index = kind == kRoad     ? GetSingleRoadDisplayIndex(node.x, node.y, dir)
                      : kind == kSliced ? GetSlicingDisplayIndex(node.x, node.y, dir)
                                        : GetNoSlicingDisplayIndex(node.x, node.y, dir);
    if (index <= 0 || !getTileObject)
        return;
    const Ref<SceneObject> tile = getTileObject(source.value_or(""), index, kind);
    if (!tile)
        return;
    Transform& placed = tile->transform();
    // The parent is set first because the position and turn that follow are relative to it.
    placed.SetParent(_itemRoot, false);
    placed.set_localPosition(root()->GetWorldPositionByGrid(node, 0.0f));
    placed.set_localEulerAngles({0.0f, static_cast<float>(dir), 0.0f});
    _displayObjectMap[CoordUtil::GetNodeKey64(node.x, node.y)] = tile;
}

void MapSurfaceItem::UpdateDisplayRootOffset() {
    if (_itemRoot)
        _itemRoot->set_localPosition(halfOffset ? Vector3(gridWidth() / 2.0f, yOffset, gridHeight() / 2.0f)
                                                : Vector3(0.0f, yOffset, 0.0f));
}

void MapSurfaceItem::RecycleDisplayObject(Node2 node) {
    const auto found = _displayObjectMap.find(CoordUtil::GetNodeKey64(node.x, node.y));
    if (found == _displayObjectMap.end())
        return;
    // The tile is held before the erase invalidates the iterator, and the entry is gone before the
    // delegate runs, so a lookup from there no longer finds it.
    const Ref<SceneObject> tile = found->second;
    _displayObjectMap.erase(found);
    if (!tile)
        return;
    if (recycleTileObject)
        recycleTileObject(source.value_or(""), tile);
    else
        Object::Destroy(tile);
}

void MapSurfaceItem::RecycleAllDisplayObject() {
    // Recycling erases from the map, so the keys are copied before the loop. Sorting them makes
    // the order in which tiles are handed back independent of the hash table.
    std::vector<int64_t> keys;
    for (const auto& [key, tile] : _displayObjectMap)
        keys.push_back(key);
    std::ranges::sort(keys);
    for (const int64_t key : keys) {
        int x = 0, y = 0;
        CoordUtil::GetNodeXY64(key, x, y);
        RecycleDisplayObject({x, y});
    }
}

void MapSurfaceItem::DestroyDisplayObjects() {
    // Tiles are handed back while their parent still exists. The member is cleared as well, so a
    // later CreateDisplayObjects builds a new root.
    RecycleAllDisplayObject();
    if (const Ref<Transform> rootTransform = std::exchange(_itemRoot, nullptr))
        Object::Destroy(&rootTransform->gameObject());
}

void MapSurfaceItem::UpdateDisplay(Node2 node) {
    // Redraws a single corner. A cell (x, y) takes part in the corners that begin at (x - 1, y -
    // 1), (x, y - 1), (x - 1, y) and (x, y), so a changed tag can alter all four, and under the
    // road rules further ones.
    RecycleDisplayObject(node);
    CreateDisplayObject(node);
}

void MapSurfaceItem::WriteTo(const Ref<JToken>& token) {
    JObject& members = token->ToObject();
    members.Set("name", name);
    members.Set("source", source);
    members.Set("tag", tag);
    members.Set("slicing", slicing);
    members.Set("slicingTag", slicingTags);
    members.Set("halfOffset", halfOffset);
    members.Set("yOffset", yOffset);
    members.Set("singleRoad", singleRoad);
}

void MapSurfaceItem::ReadFrom(const Ref<JToken>& token) {
    const JObject& members = token->ToObject();
    // Everything is converted and checked in locals first, so an error leaves the item as it was.
    const auto readName = Json::AsString(members.Get("name"));
    const auto readSource = Json::AsString(members.Get("source"));
    const uint8_t readSlicing = Json::AsByte(members.Get("slicing"));
    const std::optional<Bytes> cells = members.ContainsKey("tag") ? members.At("tag").ToBytes() : std::nullopt;
    if (!cells)
        throw MapDataException("null surface tag:" + readName.value_or(""));
    // The comparison is in bytes, so maps of 25 and 32 cells, both needing 4 bytes, pass for each
    // other.
    if (cells->size() != tag.size())
        throw MapDataException("no same size surface tag:" + readName.value_or(""));
    const Bytes edges =
        members.ContainsKey("slicingTag") ? members.At("slicingTag").ToBytes().value_or(Bytes()) : Bytes();
    const bool readHalfOffset = Json::AsBoolean(members.Get("halfOffset"));
    const float readYOffset = Json::AsFloat(members.Get("yOffset"));
    const bool readSingleRoad = Json::AsBoolean(members.Get("singleRoad"));
    if (edges.size() > slicingTags.size())
        throw RangeError("\"slicingTag\" is longer than the map needs");

    name = readName;
    source = readSource;
    slicing = readSlicing;
    tag = *cells;
    // A shorter or absent array is accepted; the bytes past its end keep their values, which are
    // zero in a newly made item.
    std::ranges::copy(edges, slicingTags.begin());
    halfOffset = readHalfOffset;
    yOffset = readYOffset;
    singleRoad = readSingleRoad;
}

MapSurfaceLayer::MapSurfaceLayer(const Ref<MapRoot>& root) : MapObject(root) {}

void MapSurfaceLayer::WriteTo(const Ref<JToken>& token) {
    token->ToObject().Set("basePath", basePath);
    items::Write(itemList, token->ToObject());
}

void MapSurfaceLayer::ReadFrom(const Ref<JToken>& token) {
    // The path is replaced before the items are read, so it stays changed if one of them throws.
    basePath = Json::AsString(token->ToObject().Get("basePath"));
    items::Read(itemList, token, root());
}

} // namespace EditableMap
