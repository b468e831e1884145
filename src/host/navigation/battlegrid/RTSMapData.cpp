/*
 * Builds a battle map's cells from a little-endian file, a BSON document or two bare sides, and
 * finds routes over them with A*. The file loaders check the sizes, set the cell size and
 * position, and then have InitAStart work out the corner and Prepare make the nodes. A path search
 * resets the open and closed state and repeats Expand, which hands the neighbours of the least
 * open cell to Offer, until the goal comes up. ConvertEndPaths then follows the parents back.
 * Costs and parents live in the shared nodes, so each search overwrites those of the last.
 */
#include "host/navigation/battlegrid/RTSMapData.h"

#include <cmath>
#include <cstring>

#include "core/Format.h"
#include "engine/scene/Transform.h"
#include "host/grids/Grids.h"
#include "host/services/json/JsonValueExtension.h"

namespace {

using Json = JsonValueExtension;

// The largest int16_t, the type in which a node keeps its x and z.
constexpr int kMaxSide = 32767;
constexpr float kDiagonal = 1.414214f;

struct Step {
    int dx;
    int dz;
    float cost;
};
constexpr Step kSteps[] = {{1, 0, 1.0f},      {0, 1, 1.0f},       {-1, 0, 1.0f},       {0, -1, 1.0f},
                           {1, 1, kDiagonal}, {-1, 1, kDiagonal}, {-1, -1, kDiagonal}, {1, -1, kDiagonal}};

// Before repeats this order on the heap's stored keys, so the two must change together. With f
// equal at 5, a node with g 2 comes before one with g 3.
int CompareNodes(const AStartNode& a, const AStartNode& b) {
    const float fa = a.g + a.h;
    const float fb = b.g + b.h;
    if (fa != fb)
        return fa < fb ? -1 : 1;
    if (a.g != b.g)
        return a.g < b.g ? -1 : 1;
    if (a.x != b.x)
        return a.x < b.x ? -1 : 1;
    if (a.z != b.z)
        return a.z < b.z ? -1 : 1;
    return 0;
}

/// Throws `RangeError` for a side that a battle map cannot have.
void CheckSides(int64_t width, int64_t height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        throw RangeError(text::Format("a battle map of {0} by {1} cells is out of range", width, height));
    grids::CheckedCellCount(width, height, "the battle map");
}

// From (0, 0) to (3, 4) this is 5. With steps of 1 and about 1.414 no route is shorter, rounding
// aside, so the estimate does not hide a cheaper way.
float StraightDistance(int x, int z, int endX, int endZ) {
    const int64_t dx = int64_t{x} - endX;
    const int64_t dz = int64_t{z} - endZ;
    return std::sqrt(static_cast<float>(dx * dx + dz * dz));
}

template <class T>
T ReadLittle(ByteView bytes, size_t at) {
    // Copied because the value may be unaligned: the heights follow one byte per cell. The caller
    // must have checked the length.
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

/// What a BSON map holds, read whole before anything changes.
struct BsonMap {
    Vector3 centre;
    int width = 0;
    int height = 0;
    float gridSize = 0.0f;
    std::vector<int> blocks;
    std::vector<float> heights;
};

// "mapData" is a flat list of [block type, height] pairs in node order, x + z * width. Entries
// past the last cell are ignored, and too few are an error.
BsonMap ReadBsonMap(ByteView bytes) {
    const Ref<JObject> document = JObject::FromBson(bytes);
    BsonMap map;
    map.centre = {document->At("x").ToFloat(), document->At("y").ToFloat(), document->At("z").ToFloat()};
    map.width = document->At("width").ToInt();
    map.height = document->At("height").ToInt();
    map.gridSize = document->At("gridSize").ToFloat();
    // Has to precede the product below, in which a negative side would become a huge size_t.
    CheckSides(map.width, map.height);
    const JArray& cells = document->At("mapData").ToArray();
    const size_t count = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
    if (static_cast<size_t>(cells.Count()) < count)
        throw RangeError(text::Format("\"mapData\" has {0} cells for {1}", cells.Count(), count));
    map.blocks.resize(count);
    map.heights.resize(count);
    for (size_t index = 0; index < count; ++index) {
        const JArray& cell = cells.values()[index]->ToArray();
        map.blocks[index] = cell.Get(0).ToInt();
        map.heights[index] = cell.Get(1).ToFloat();
    }
    return map;
}

} // namespace

float AStartNode::f() const {
    return g + h;
}

// Made anew from the stored numbers at each read, so writing to the array's elements does not move
// the parent.
Array<int16_t> AStartNode::parent() const {
    return hasParent ? Array<int16_t>{parentX, parentZ} : nullptr;
}

void AStartNode::set_parent(const Array<int16_t>& value) {
    hasParent = static_cast<bool>(value);
    if (hasParent) {
        parentX = value[0];
        parentZ = value[1];
    }
}

// The arguments are cut to 16 bits like the stored ones, so 65536 matches 0.
bool AStartNode::IsEqual(int px, int pz) const {
    return static_cast<int16_t>(px) == x && static_cast<int16_t>(pz) == z;
}

int NodeCompare::Compare(const AStartNode& a, const AStartNode& b) const {
    return CompareNodes(a, b);
}

// Six 4-byte fields come first, then one type byte per cell, then one float per cell. A map of 2
// by 3 cells takes 24 + 6 + 24 = 54 bytes, with its heights from byte 30.
void RTSMapData::InitAStart(TextAsset& asset) {
    const Bytes& bytes = asset.bytes();
    constexpr size_t kHeader = 4 * 6;
    if (bytes.size() < kHeader)
        throw FormatError("the battle map ends inside its header");
    const int32_t readWidth = ReadLittle<int32_t>(bytes, 0);
    const int32_t readHeight = ReadLittle<int32_t>(bytes, 4);
    CheckSides(readWidth, readHeight);
    const size_t count = static_cast<size_t>(readWidth) * static_cast<size_t>(readHeight);
    // The last check before anything changes: a file that is too short leaves the old map whole.
    if (bytes.size() < kHeader + count * 5)
        throw FormatError(text::Format("the battle map of {0} by {1} cells ends early", readWidth, readHeight));
    // The cell size and the position go first because InitAStart derives startPos from both.
    gridSize = ReadLittle<float>(bytes, 8);
    transform().set_position(
        {ReadLittle<float>(bytes, 12), ReadLittle<float>(bytes, 16), ReadLittle<float>(bytes, 20)});
    InitAStart(readWidth, readHeight);
    for (size_t index = 0; index < count; ++index)
        nodes[static_cast<int>(index)]->blockType = static_cast<BlockType>(bytes[kHeader + index]);
    for (size_t index = 0; index < count; ++index)
        nodes[static_cast<int>(index)]->y = ReadLittle<float>(bytes, kHeader + count + 4 * index);
}

void RTSMapData::InitAStart(ByteView bytes) {
    const BsonMap map = ReadBsonMap(bytes);
    transform().set_position(map.centre);
    gridSize = map.gridSize;
    InitAStart(map.width, map.height);
    for (size_t index = 0; index < map.blocks.size(); ++index) {
        AStartNode& node = *nodes[static_cast<int>(index)];
        node.blockType = static_cast<BlockType>(map.blocks[index]);
        node.y = map.heights[index];
    }
}

void RTSMapData::InitAStart(int pWidth, int pHeight) {
    CheckSides(pWidth, pHeight);
    width = pWidth;
    height = pHeight;
    const Vector3 p = transform().position();
    // Half the map lies on either side of the position: at x = 0, 100 cells of size 1 start at
    // -50.
    startPos = {p.x - gridSize * static_cast<float>(width) * 0.5f, p.y + startHeight,
                p.z - gridSize * static_cast<float>(height) * 0.5f};
    Prepare(pWidth, pHeight);
}

void RTSMapData::Prepare(int pWidth, int pHeight) {
    const size_t count = static_cast<size_t>(pWidth) * static_cast<size_t>(pHeight);
    std::vector<Ref<AStartNode>> made(count);
    for (int z = 0; z < pHeight; ++z) {
        for (int x = 0; x < pWidth; ++x) {
            auto node = New<AStartNode>();
            node->x = static_cast<int16_t>(x);
            node->z = static_cast<int16_t>(z);
            made[static_cast<size_t>(x) + static_cast<size_t>(z) * pWidth] = node;
        }
    }
    nodes = Array<Ref<AStartNode>>(std::move(made));
    m_open.clear();
    // A cell is in the heap at most once, so this room is enough for any search.
    m_open.reserve(count);
    m_openSlots.assign(count, -1);
    m_openKeys.assign(count, {});
    m_closedStamps.assign(count, 0);
    // The stamps start at 0 and the current one at 1, so no cell counts as closed.
    m_stamp = 1;
    m_closed = 0;
}

// Nothing is checked: with a width of 100, column 100 of row 2 gives 300, which is column 0 of row
// 3.
int RTSMapData::GetIndex(int z, int x) const {
    // Wraps like the rest of the map's integer arithmetic, without a signed overflow, for any coordinates.
    return static_cast<int>(static_cast<uint32_t>(x) + static_cast<uint32_t>(z) * static_cast<uint32_t>(width));
}

Ref<AStartNode> RTSMapData::GetNode(int x, int z) const {
    if (!nodes || x < 0 || z < 0 || x >= width || z >= height)
        return nullptr;
    // The nodes and the width are public and can disagree, so passing the side checks does not
    // prove that the index is inside the array.
    const int64_t index = int64_t{x} + int64_t{z} * width;
    return index < nodes.Count() ? nodes[static_cast<int>(index)] : nullptr;
}

// Does nothing off the grid, and leaves dynamicBlock as it was.
void RTSMapData::SetNode(int x, int z, float y, BlockType pb) {
    if (const Ref<AStartNode> node = GetNode(x, z)) {
        node->blockType = pb;
        node->y = y;
    }
}

// From here on GetNode and FindPath give null, while SearchNode and AddToOpenList throw, until
// there are nodes again.
void RTSMapData::Cleanup() {
    nodes = nullptr;
    m_open.clear();
}

Ref<AStartNode> RTSMapData::GetNodeFromPos(Vector3 pos) const {
    return GetNodeFromLocalPos(pos.x - startPos.x, pos.z - startPos.z);
}

// Rounds down rather than toward zero: at size 1, -0.5 becomes cell -1, which GetNode refuses, and
// not cell 0.
Ref<AStartNode> RTSMapData::GetNodeFromLocalPos(float px, float pz) const {
    return GetNode(Mathf::FloorToInt(px / gridSize), Mathf::FloorToInt(pz / gridSize));
}

Vector3 RTSMapData::GetNodePos(const AStartNode& node) const {
    return {startPos.x + gridSize * node.x, node.y, startPos.z + gridSize * node.z};
}

Vector3 RTSMapData::GetCenterPos() const {
    return transform().position();
}

Ref<AStartPath> RTSMapData::FindPath(Vector3 posStart, Vector3 posEnd, int pLv, int maxSearch) {
    const Ref<AStartNode> start = GetNodeFromPos(posStart);
    const Ref<AStartNode> end = GetNodeFromPos(posEnd);
    if (!start || !end)
        return nullptr;
    return GetPathVectors(*start, *end, pLv, maxSearch);
}

Ref<AStartPath> RTSMapData::GetPathVectors(const AStartNode& startNode, const AStartNode& endNode, int pLv,
                                           int maxSearch) {
    return GetPathVectors(startNode.x, startNode.z, endNode.x, endNode.z, pLv, maxSearch);
}

// The goal's type is not tested up front. A goal that the level cannot cross is closed by Offer,
// and the search goes on until the open cells or the limit run out. A start that is also the goal
// gives an empty path.
Ref<AStartPath> RTSMapData::GetPathVectors(int startx, int startz, int endx, int endz, int pLv, int maxSearch) {
    const Ref<AStartNode> start = GetNode(startx, startz);
    if (!start || !GetNode(endx, endz) || start->blockType != BlockType::walkable)
        return nullptr;
    Sync();
    // Cells left from the last search leave one by one so that their slots return to -1. Clearing
    // the heap alone would leave them marked as open.
    while (!m_open.empty())
        OpenRemove(static_cast<size_t>(m_open.front()));
    // A new stamp reopens every closed cell without touching the table. When it wraps to 0, the
    // table is wiped, or stamps from long ago would match again.
    if (++m_stamp == 0) {
        std::ranges::fill(m_closedStamps, 0);
        m_stamp = 1;
    }
    m_closed = 0;
    OpenPush(*start, static_cast<size_t>(GetIndex(startz, startx)));
    while (!m_open.empty()) {
        const Ref<AStartNode> found = Expand(endx, endz, pLv);
        // With a limit of 10 the search gives up once 11 cells are closed. Blocked neighbours
        // count as well, so one round can close up to nine. Without a found node the path comes
        // out empty, not null.
        if (found || (maxSearch > 0 && m_closed > maxSearch))
            return ConvertEndPaths(start, found);
    }
    return nullptr;
}

// Does a single round on whatever is open. Null means either that the least cell was expanded or
// that none was open.
Ref<AStartNode> RTSMapData::SearchNode(int endX, int endZ, int pLv) {
    Sync();
    return Expand(endX, endZ, pLv);
}

// The goal counts as found when it is the least open cell, not when first offered, so a cheaper
// way can still replace its parent. It then stays open.
Ref<AStartNode> RTSMapData::Expand(int endX, int endZ, int pLv) {
    if (m_open.empty())
        return nullptr;
    const auto cell = static_cast<size_t>(m_open.front());
    const Ref<AStartNode> held = nodes.items()[cell];
    if (!held)
        throw NullError("a node of the battle map was taken away during a search");
    AStartNode& least = *held;
    if (least.x == static_cast<int16_t>(endX) && least.z == static_cast<int16_t>(endZ))
        return held;
    for (const Step& step : kSteps)
        Offer(least, least.x + step.dx, least.z + step.dz, step.cost, endX, endZ, pLv);
    // Removed by cell rather than by slot, because the pushes above can move cells about in the
    // heap.
    OpenRemove(cell);
    Close(static_cast<int>(cell));
    return nullptr;
}

void RTSMapData::AddToOpenList(AStartNode& parent, int x, int z, float cost, int endX, int endZ, int pLv) {
    Sync();
    Offer(parent, x, z, cost, endX, endZ, pLv);
}

// Opens the cell, or opens it again when this way is cheaper. A cell that is off the grid, without
// a node or already closed is passed over.
void RTSMapData::Offer(AStartNode& parent, int x, int z, float cost, int endX, int endZ, int pLv) {
    if (x < 0 || z < 0 || x >= width || z >= height)
        return;
    const int64_t cell = int64_t{x} + int64_t{z} * width;
    const std::vector<Ref<AStartNode>>& all = nodes.items();
    if (cell >= static_cast<int64_t>(all.size()) || !all[static_cast<size_t>(cell)])
        return;
    const Ref<AStartNode>& node = all[static_cast<size_t>(cell)];
    const int index = static_cast<int>(cell);
    if (IsClosed(index))
        return;
    // Level 2 crosses types 1 and 2 but closes a wall, type 3. Closing it spares the other
    // neighbours the same test.
    if (pLv < static_cast<int>(node->blockType) || node->dynamicBlock) {
        Close(index);
        return;
    }
    const float g = parent.g + cost;
    if (m_openSlots[static_cast<size_t>(index)] >= 0) {
        // Both sums share h, so the costs from the start decide. A cell open at 2 is taken again
        // at 1.414; an equal offer keeps the earlier parent.
        if (node->g + node->h <= g + node->h)
            return;
        // OpenPush adds the cell without looking for it, so leaving it in would put it in the heap
        // twice.
        OpenRemove(static_cast<size_t>(index));
    }
    node->g = g;
    node->h = StraightDistance(x, z, endX, endZ);
    node->hasParent = true;
    node->parentX = parent.x;
    node->parentZ = parent.z;
    OpenPush(*node, static_cast<size_t>(index));
}

float RTSMapData::HeuristicCost(int x, int z, int endX, int endZ) {
    return StraightDistance(x, z, endX, endZ);
}

Ref<AStartPath> RTSMapData::ConvertEndPaths(const Ref<AStartNode>& startNode, const Ref<AStartNode>& endNode) {
    auto path = New<AStartPath>();
    std::vector<Vector3> points;
    // Stops at the start by identity, before reading its parent, which may date from an earlier
    // search. The start itself is left out, and a null end gives an empty path.
    for (Ref<AStartNode> node = endNode; node && node != startNode;) {
        points.push_back(GetNodePos(*node));
        if (!node->hasParent)
            break;
        node = GetNode(node->parentX, node->parentZ);
        // A proper chain visits each node at most once, so more points than nodes proves a circle.
        // Scripts can set parents.
        if (points.size() > static_cast<size_t>(nodes.Count()))
            throw StateError("the parents of the battle map's nodes run in a circle");
    }
    std::ranges::reverse(points);
    path->points.items() = std::move(points);
    return path;
}

int RTSMapData::closeCount() const {
    return m_closed;
}

int RTSMapData::openCount() const {
    return static_cast<int>(m_open.size());
}

bool RTSMapData::IsClosed(int index) const {
    return m_closedStamps[static_cast<size_t>(index)] == m_stamp;
}

// Counts a cell once per search, however often it is closed.
void RTSMapData::Close(int index) {
    if (!IsClosed(index)) {
        m_closedStamps[static_cast<size_t>(index)] = m_stamp;
        ++m_closed;
    }
}

// Compares lengths only: a new array of the same length keeps the open and closed cells, while
// another length drops them.
void RTSMapData::Sync() {
    if (!nodes)
        throw NullError("the battle map has no nodes before InitAStart");
    const auto count = static_cast<size_t>(nodes.Count());
    if (m_openSlots.size() == count && m_closedStamps.size() == count)
        return;
    m_open.clear();
    m_openSlots.assign(count, -1);
    m_openKeys.assign(count, {});
    m_closedStamps.assign(count, 0);
    m_stamp = 1;
    m_closed = 0;
}

// Reads the keys copied when the cells were pushed, so a change to a node's g or h while it is
// open cannot upset the heap.
bool RTSMapData::Before(int a, int b) const {
    const OpenKey& ka = m_openKeys[static_cast<size_t>(a)];
    const OpenKey& kb = m_openKeys[static_cast<size_t>(b)];
    if (ka.f != kb.f)
        return ka.f < kb.f;
    if (ka.g != kb.g)
        return ka.g < kb.g;
    if (ka.x != kb.x)
        return ka.x < kb.x;
    return ka.z < kb.z;
}

// Writes both directions together: m_open[slot] is the cell exactly where m_openSlots[cell] is the
// slot. OpenRemove finds its cell through this.
void RTSMapData::Place(size_t slot, int cell) {
    m_open[slot] = cell;
    m_openSlots[static_cast<size_t>(cell)] = static_cast<int>(slot);
}

// Carries the cell up and moves larger ones down, from slot 5 to slot 2 and then to 0. The last
// Place runs even without a move, and is what records the slot of a cell just pushed.
void RTSMapData::SiftUp(size_t slot) {
    const int cell = m_open[slot];
    while (slot > 0) {
        const size_t above = (slot - 1) / 2;
        if (!Before(cell, m_open[above]))
            break;
        Place(slot, m_open[above]);
        slot = above;
    }
    Place(slot, cell);
}

void RTSMapData::SiftDown(size_t slot) {
    const int cell = m_open[slot];
    for (;;) {
        size_t least = 2 * slot + 1;
        if (least >= m_open.size())
            break;
        // Takes the lesser child, since the one that moves up becomes the parent of the other.
        // Slot 2 has children 5 and 6.
        if (least + 1 < m_open.size() && Before(m_open[least + 1], m_open[least]))
            ++least;
        if (!Before(m_open[least], cell))
            break;
        Place(slot, m_open[least]);
        slot = least;
    }
    Place(slot, cell);
}

// The cell must not be open already. Later changes to the node reach the heap only through another
// push.
void RTSMapData::OpenPush(const AStartNode& node, size_t cell) {
    m_openKeys[cell] = {node.g + node.h, node.g, node.x, node.z};
    m_open.push_back(static_cast<int>(cell));
    SiftUp(m_open.size() - 1);
}

void RTSMapData::OpenRemove(size_t cell) {
    const int slot = m_openSlots[cell];
    if (slot < 0)
        return;
    m_openSlots[cell] = -1;
    const int last = m_open.back();
    m_open.pop_back();
    // The removed cell was the last one, so there is no gap to fill.
    if (static_cast<size_t>(slot) == m_open.size())
        return;
    Place(static_cast<size_t>(slot), last);
    // The last cell can come from another branch and belong above or below the gap, so both ways
    // are tried. SiftDown starts from the slot that SiftUp recorded.
    SiftUp(static_cast<size_t>(slot));
    SiftDown(static_cast<size_t>(m_openSlots[static_cast<size_t>(last)]));
}

int AStartPath::count() const {
    return points.Count();
}

Vector3 AStartPath::fristPoint() const {
    if (points.IsEmpty())
        throw ArgumentError("the path has no points");
    return points[0];
}

Vector3 AStartPath::Get(int index) const {
    if (index < 0 || index >= points.Count())
        throw ArgumentError(text::Format("the path has no point {0}", index));
    return points[index];
}

void AStartPath::InsertPoint(Vector3 pos) {
    points.Insert(0, pos);
}

bool AStartPath::HasPoint() const {
    return points.Count() > 0;
}

// On an empty path fristPoint throws before anything is removed.
Vector3 AStartPath::Dequeue() {
    const Vector3 first = fristPoint();
    points.RemoveAt(0);
    return first;
}

void AStartPath::DelFristPoint() {
    // Called only for its error on an empty path.
    fristPoint();
    points.RemoveAt(0);
}

// The bounds are kept as given, in the order x1, x2, z1, z2. A pair in reverse order makes InRange
// false for every cell.
AStartArea::AStartArea(int px1, int px2, int pz1, int pz2) {
    x1 = px1;
    x2 = px2;
    z1 = pz1;
    z2 = pz2;
}

bool AStartArea::InRange(int x, int z) const {
    return x >= x1 && x <= x2 && z >= z1 && z <= z2;
}

bool AStartArea::AreaEqual(int px1, int px2, int pz1, int pz2) const {
    return x1 == px1 && x2 == px2 && z1 == pz1 && z2 == pz2;
}
