/*
 * Keeps one 16-bit word for each cell and converts between cells, corners and world positions.
 * Edits go through the shared area-word helpers, while the position methods use just the size and
 * the cell dimensions. Saving puts the layer as bytes into a JSON object that is packed as BSON,
 * and loading goes the same way back. The size and the layer must agree: a save checks it and a
 * load replaces both together.
 */
#include "host/homebase/grid/Surface.h"

#include "host/homebase/grid/CitadelExtend.h"
#include "host/homebase/grid/internal/AreaWords.h"
#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {
namespace {

using Json = JsonValueExtension;
using OptionalText = std::optional<std::string>;

} // namespace

// The size is checked before the layer is allocated from it.
Surface::Surface(const OptionalText& name, CtNode surfaceSize, Vector2 gridSize) {
    grids::CheckedCellCount(surfaceSize.x, surfaceSize.y, "the surface");
    Name = name;
    SurfaceSize = surfaceSize;
    GridSize = gridSize;
    area = {surfaceSize.x, surfaceSize.y};
    extendData = New<JObject>();
    // The extents count cells and ignore the grid size: 5 cells across give 2.5 on either side.
    SizeXmin = SizeXmax = static_cast<float>(surfaceSize.x) * 0.5f;
    SizeZmin = SizeZmax = static_cast<float>(surfaceSize.y) * 0.5f;
    BoxHeight = 1.0f;
}

Surface::Surface(const OptionalText& name) {
    Name = name;
    SurfaceSize = CtNode::one;
    GridSize = Vector2::one;
    area = {1, 1};
    extendData = New<JObject>();
}

int Surface::Width() const {
    return SurfaceSize.x;
}

int Surface::Height() const {
    return SurfaceSize.y;
}

int16_t Surface::GetAreaID(int x, int y) const {
    return area_words::Get(area, x, y);
}

void Surface::SetAreaID(int x, int y, int16_t id) {
    area_words::Set(area, x, y, id);
}

// An occupied word is negative because its top bit is the flag; the mask strips the flag and the
// saved value, so 0x8305 gives 5.
int16_t Surface::GetVaidedAreaId(int x, int y) const {
    return GetAreaID(x, y) & VAILD_VALUE;
}

// Asks without marking anything. The lowest bit of the word decides, so a cell outside the layer,
// read as 0, fails.
bool Surface::TryOccupyGrid(int x, int y) const {
    return area_words::TryOccupy(area, x, y);
}

// An empty list passes. Nothing is reserved, so the caller still has to occupy the cells
// afterwards.
bool Surface::TryOccupyGridByList(const List<CtNode>& ctNodes) const {
    return area_words::TryOccupyAll(area, ctNodes);
}

// The id must fit the low byte, since higher bits would mix with the saved value. Occupying a cell
// of 0x0003 with 5 gives 0x8305: flag, saved 3, occupant 5.
void Surface::DoOccupyGrid(int x, int y, int16_t id) {
    area_words::Occupy(area, x, y, id);
}

// The list must not repeat a cell: the second pass would save the id just written in place of the
// cell's own value.
void Surface::DoOccplyGridByList(const List<CtNode>& ctNodes, uint8_t id) {
    for (const CtNode node : ctNodes)
        DoOccupyGrid(node.x, node.y, id);
}

// Only a negative word, one with the flag, is changed: 0x8305 goes back to 3.
void Surface::UnOccupyGrid(int x, int y) {
    area_words::Release(area, x, y);
}

// A repeated cell does no harm here, because a released word is no longer negative.
void Surface::UnOccupyGridByList(const List<CtNode>& ctNodes) {
    for (const CtNode node : ctNodes)
        UnOccupyGrid(node.x, node.y);
}

// The corners may come in either order and both are included: (3,1) and (1,2) fill six cells. The
// whole word is replaced, so an occupied cell loses its flag and saved value.
void Surface::SetAreaIDsByStartAndEnd(CtNode startNode, CtNode endNode, int id) {
    area_words::FillRectangle(area, startNode, endNode, id);
}

// Unlike the rectangle fill, this stores the low byte alone: an id of 0x105 is written as 5.
void Surface::SetAreaIDsByList(const List<CtNode>& nodeList, int id) {
    area_words::FillList(area, nodeList, id);
}

bool Surface::IsVaildNode(CtNode node) const {
    return grids::Contains(Width(), Height(), node.x, node.y);
}

CtNode Surface::ClampNode(CtNode node) const {
    return grids::ClampInto(node, Width(), Height());
}

Vector3 Surface::GetWorldPositionByPoint(CtNode point, float h) const {
    return grids::CornerOffset(point.x, point.y, h, GridSize);
}

Vector3 Surface::GetWorldPositionByGrid(int gx, int gy, float h) const {
    return grids::CentreOffset(gx, gy, h, GridSize);
}

Vector3 Surface::GetWorldPositionByGrid(CtNode grid, float h) const {
    return GetWorldPositionByGrid(grid.x, grid.y, h);
}

// The conversion knows the cell dimensions but not the surface's size, so the result may lie
// outside; IsVaildNode or ClampNode deals with that.
CtNode Surface::GetPointByWorldPosition(Vector3 worldPosition) const {
    return grids::NearestCorner<CtNode>(worldPosition, GridSize);
}

CtNode Surface::GetPointByWorldPosition(float wx, float wz) const {
    return GetPointByWorldPosition(Vector3(wx, 0.0f, wz));
}

CtNode Surface::GetGridByWorldPosition(Vector3 worldPosition) const {
    return grids::ContainingCell<CtNode>(worldPosition, GridSize);
}

CtNode Surface::GetGridByWorldPosition(float wx, float wz) const {
    return GetGridByWorldPosition(Vector3(wx, 0.0f, wz));
}

bool Surface::IsVaildWorldPostion(float wx, float wz) const {
    return IsVaildNode(GetGridByWorldPosition(wx, wz));
}

void Surface::WriteTo(JObject& token) {
    // The members are public and can drift apart. Throwing before the first key is set leaves the
    // token untouched.
    if (!grids::HasSize(area, Width(), Height()))
        throw StateError("the area of the surface must have its size");
    token.Set("name", Name);
    token.Set("width", Width());
    token.Set("height", Height());
    token.Set("gridWidth", GridSize.x);
    token.Set("gridHeight", GridSize.y);
    token.Set("area", CitadelExtend::ToBytes(area));
    token.Put("extendData", extendData ? Ref<JToken>(extendData) : Ref<JToken>(New<JObject>()));
}

// Everything is read and converted into locals first, because any of these steps may throw; the
// members are assigned only at the end.
void Surface::ReadFrom(const JObject& token) {
    const OptionalText readName = Json::AsString(token.Get("name"));
    const CtNode readSize{Json::AsInt(token.Get("width")), Json::AsInt(token.Get("height"))};
    const Vector2 readGridSize{Json::AsFloat(token.Get("gridWidth")), Json::AsFloat(token.Get("gridHeight"))};
    grids::CheckedCellCount(readSize.x, readSize.y, "the surface");
    const std::optional<Bytes> words = token.ContainsKey("area") ? token.At("area").ToBytes() : std::nullopt;
    // A missing layer is passed as empty bytes, since an absent value would convert to nothing and
    // WriteTo needs a layer of the full size.
    const Array2D<int16_t> readArea = CitadelExtend::ToShorts(words.value_or(Bytes()), readSize.x, readSize.y);
    const Ref<JObject> readExtra = token.GetObject("extendData");

    Name = readName;
    SurfaceSize = readSize;
    GridSize = readGridSize;
    area = readArea;
    extendData = readExtra ? readExtra : New<JObject>();
}

// WriteTo is virtual, so a derived surface saves its own form through this call.
Bytes Surface::ToBytes(Surface& surface) {
    const auto document = New<JObject>();
    surface.WriteTo(*document);
    return document->ToBson();
}

Ref<Surface> Surface::LoadFrom(ByteView data, const OptionalText& name) {
    const Ref<JObject> document = JObject::FromBson(data);
    // The given name lasts only until ReadFrom puts the document's in its place.
    auto surface = New<Surface>(name);
    surface->ReadFrom(*document);
    return surface;
}

} // namespace Morvane::Citadel
