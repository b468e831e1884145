/*
 * Holds the size of an object template and the meaning of its cells, computes offsets from them,
 * and stores it all as JSON text or BSON. The four extents are the base: widths, heights, corners
 * and index checks are computed from them on each call. The two point arrays must therefore match
 * the extents, and Resize and ReadFrom set both together. Points are created only when a cell is
 * first written, so readers must expect empty cells.
 */
#include "host/homebase/templates/LayobjectData.h"

#include "host/grids/Grids.h"
#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {
namespace {

using Json = JsonValueExtension;
using OptionalText = std::optional<std::string>;
using Points = Array2D<Ref<LayobjectPoint>>;

/// The cells that the extended grid has beyond the footprint, on both sides together.
constexpr float kBorder = 2.0f;

// Spans are rounded down to whole cells: 2.5 by 4 gives 2 by 4. The size is checked before the
// array is made, and its cells start without points.
Points NewPoints(float spanX, float spanZ) {
    const CtNode size{Mathf::FloorToInt(spanX), Mathf::FloorToInt(spanZ)};
    grids::CheckedCellCount(size.x, size.y, "the object template");
    return {size.x, size.y};
}

// Splits the size evenly around the pivot. A width of 3 gives extents of 1.5 and 1.5, a footprint
// 3 cells wide and an extended grid 5 wide.
void Resize(LayobjectData& data, float width, float height) {
    const float halfWidth = width * 0.5f;
    const float halfHeight = height * 0.5f;
    // Adds the halves just as Width() and Height() add the extents, so the arrays and the index
    // checks round alike. Both arrays exist before the first field changes, so a refused size
    // leaves the template as it was.
    const Points footprint = NewPoints(halfWidth + halfWidth, halfHeight + halfHeight);
    data.extendTriggerPoints = NewPoints(halfWidth + halfWidth + kBorder, halfHeight + halfHeight + kBorder);
    data.triggerPoints = footprint;
    data.sizeXmin = data.sizeXmax = halfWidth;
    data.sizeZmin = data.sizeZmax = halfHeight;
}

// Gives the point of a cell and makes it on first use. The caller has already checked x and y
// against the grid.
Ref<LayobjectPoint> CreatedAt(Points points, int x, int y) {
    if (!points(x, y)) {
        const auto point = New<LayobjectPoint>(x, y, 0, "");
        points(x, y) = point;
    }
    return points(x, y);
}

// Writes a sparse list: empty cells and points that fail CheckVaild are left out. The position in
// the list therefore says nothing about the cell.
Ref<JArray> WritePoints(Points points, int width, int height) {
    auto array = New<JArray>();
    for (int x = 0; x < width && height > 0; ++x) {
        for (int y = 0; y < height; ++y) {
            if (const Ref<LayobjectPoint> point = points(x, y); point && point->CheckVaild())
                array->Append(point->ToJson());
        }
    }
    return array;
}

void ReadPoints(const JArray& array, const Points& points) {
    for (int index = 0; index < array.Count(); ++index) {
        const auto point = New<LayobjectPoint>(0, 0, 0, "");
        point->ReadJson(array.Get(index).ToObject());
        // The point's own coordinates choose the cell, not its index in the list. If two points
        // name the same cell, the later one stays.
        points(point->pointx, point->pointy) = point;
    }
}

Ref<JObject> ToDocument(LayobjectData& data) {
    auto document = New<JObject>();
    data.WriteTo(*document);
    return document;
}

Ref<LayobjectData> FromDocument(const JObject& document, const OptionalText& name) {
    auto data = New<LayobjectData>(name);
    data->ReadFrom(document);
    return data;
}

float Half(int cells) {
    return static_cast<float>(cells) * 0.5f;
}

} // namespace

LayobjectData::LayobjectData(const OptionalText& id, const OptionalText& displayTemplateId, Vector2 gridSize,
                             float width, float height) {
    layobjectId = id;
    this->displayTemplateId = displayTemplateId;
    this->gridSize = gridSize;
    Resize(*this, width, height);
    CaculateOffsetValue(width, height, centorOffset.x, centorOffset.z, gridSize.x, gridSize.y);
}

// Two is even, so the centre offset is zero on both axes.
LayobjectData::LayobjectData(const OptionalText& id) : LayobjectData(id, "", CtNode::one, 2.0f, 2.0f) {}

Vector3 LayobjectData::CentorOffset() const {
    return centorOffset;
}

void LayobjectData::set_CentorOffset(Vector3 value) {
    centorOffset = value;
}

int LayobjectData::Width() const {
    return Mathf::FloorToInt(sizeXmax + sizeXmin);
}

int LayobjectData::Height() const {
    return Mathf::FloorToInt(sizeZmin + sizeZmax);
}

int LayobjectData::ExtendWidth() const {
    return Mathf::FloorToInt(sizeXmax + sizeXmin + kBorder);
}

int LayobjectData::ExtendHeight() const {
    return Mathf::FloorToInt(sizeZmin + sizeZmax + kBorder);
}

float LayobjectData::gridWidth() const {
    return gridSize.x;
}

float LayobjectData::gridHeight() const {
    return gridSize.y;
}

Vector2 LayobjectData::worldSize() const {
    return {worldWidth(), worldHeight()};
}

// Counts whole cells only: 2.5 cells of 0.5 are 2 cells and give 1.0, not 1.25.
float LayobjectData::worldWidth() const {
    return gridWidth() * static_cast<float>(Width());
}

float LayobjectData::worldHeight() const {
    return gridHeight() * static_cast<float>(Height());
}

float LayobjectData::BoxHeight() const {
    return boxHeight;
}

// The sum is made first and then scaled by the cell size. With extents of 2, no centre offset and
// cells of 0.5, x is 0.5 * (0 - 2) = -1.
Vector3 LayobjectData::StartDetla() const {
    return {gridSize.x * (centorOffset.x - sizeXmin), 0.0f, gridSize.y * (centorOffset.z - sizeZmin)};
}

// Starts from half the whole number of extended cells, not from the extents. For a width of 4
// without offset that is 3 cells to the left, one more than StartDetla.
Vector3 LayobjectData::ExtendStartDetla() const {
    return {gridSize.x * (centorOffset.x - Half(ExtendWidth())), 0.0f,
            gridSize.y * (centorOffset.z - Half(ExtendHeight()))};
}

Vector3 LayobjectData::MidLeftDetla() const {
    return {gridSize.x * (centorOffset.x - sizeXmin), 0.0f, gridSize.y * centorOffset.z};
}

Vector3 LayobjectData::MidRightDetla() const {
    return {gridSize.x * (sizeXmin + centorOffset.x), 0.0f, gridSize.y * centorOffset.z};
}

Vector3 LayobjectData::EndDetla() const {
    return {gridSize.x * (sizeXmax + centorOffset.x), 0.0f, gridSize.y * (sizeZmax + centorOffset.z)};
}

Vector3 LayobjectData::ExtendEndDetla() const {
    return {gridSize.x * (Half(ExtendWidth()) + centorOffset.x), 0.0f,
            gridSize.y * (Half(ExtendHeight()) + centorOffset.z)};
}

Vector3 LayobjectData::LeftTopDelta() const {
    return {gridSize.x * (centorOffset.x - sizeXmin), 0.0f, gridSize.y * (sizeZmin + centorOffset.z)};
}

// The centre offset is subtracted on both axes here. For 3 by 3 cells of size 1 with an offset of
// 0.5, x is 1.5 - 0.5 = 1 and z is -1.5 - 0.5 = -2, while EndDetla gives 2 and 2.
Vector3 LayobjectData::RightBottomDelta() const {
    return {gridSize.x * (sizeXmax - centorOffset.x), 0.0f, gridSize.y * (-sizeZmax - centorOffset.z)};
}

void LayobjectData::BindRoot(const Ref<Transform>& /*root*/) {}

// The cell size and the centre offset stay as they are. The box height is set last, so it also
// stays when the new size is refused.
void LayobjectData::UpdateSize(float width, float height, float boxheight) {
    Resize(*this, width, height);
    boxHeight = boxheight;
}

uint8_t LayobjectData::GetAreaID(int x, int y) const {
    // The range check stands first, so the array is not indexed with a cell outside it. A result
    // of 0 can mean outside, no point yet, or a stored 0.
    return IsValidNode({x, y}) && triggerPoints(x, y) ? triggerPoints(x, y)->Pvalue : 0;
}

void LayobjectData::SetAreaID(int x, int y, uint8_t id) {
    if (IsValidNode({x, y}))
        CreatedAt(triggerPoints, x, y)->Pvalue = id;
}

// Indices count from the extended grid's own corner. With its border of one cell, footprint cell
// (0, 0) is (1, 1) here.
OptionalText LayobjectData::GetTriggerID(int x, int y) const {
    return IsValidExtendNode({x, y}) && extendTriggerPoints(x, y) ? extendTriggerPoints(x, y)->TriggerId : "";
}

void LayobjectData::SetTriggerID(int x, int y, const OptionalText& triggerId) {
    if (IsValidExtendNode({x, y}))
        CreatedAt(extendTriggerPoints, x, y)->TriggerId = triggerId;
}

Vector3 LayobjectData::GetWorldPositionByPoint(int px, int py, float y) const {
    return grids::CornerOffset(px, py, y, gridSize);
}

Vector3 LayobjectData::GetWorldPositionByPoint(CtNode point, float y) const {
    return GetWorldPositionByPoint(point.x, point.y, y);
}

Vector3 LayobjectData::GetWorldPositionByGrid(int gx, int gy, float y) const {
    return grids::CentreOffset(gx, gy, y, gridSize);
}

Vector3 LayobjectData::GetWorldPositionByGrid(CtNode grid, float y) const {
    return GetWorldPositionByGrid(grid.x, grid.y, y);
}

CtNode LayobjectData::GetPointByWorldPosition(Vector3 position) const {
    return grids::NearestCorner<CtNode>(position, gridSize);
}

CtNode LayobjectData::GetGridByWorldPosition(Vector3 position) const {
    return grids::ContainingCell<CtNode>(position, gridSize);
}

bool LayobjectData::IsValidNode(CtNode node) const {
    return grids::Contains(Width(), Height(), node.x, node.y);
}

// Accepts the border too: for a footprint of 2 by 2 the extended grid is 4 by 4, so (3, 3) is
// valid here but not for IsValidNode.
bool LayobjectData::IsValidExtendNode(CtNode node) const {
    return grids::Contains(ExtendWidth(), ExtendHeight(), node.x, node.y);
}

CtNode LayobjectData::ClampNode(CtNode node) const {
    return grids::ClampInto(node, Width(), Height());
}

CtNode LayobjectData::ClampExtendNode(CtNode node) const {
    return grids::ClampInto(node, ExtendWidth(), ExtendHeight());
}

void LayobjectData::CaculateOffsetValue(float width, float height, Out<float> offsetx, Out<float> offsety, float gwidth,
                                        float gheight) {
    // An odd count leaves a remainder of 1 and so half a cell: width 3 with cells of 0.5 gives 0.5
    // * 0.5 = 0.25. Width 4 gives 0.
    offsetx = Half(Mathf::RoundToInt(width) % 2) * gwidth;
    offsety = Half(Mathf::RoundToInt(height) % 2) * gheight;
}

void LayobjectData::WriteTo(JObject& token) {
    // Both point lists are gathered before the token gets its first key.
    const Ref<JArray> footprint = WritePoints(triggerPoints, Width(), Height());
    const Ref<JArray> extended = WritePoints(extendTriggerPoints, ExtendWidth(), ExtendHeight());
    token.Set("objId", layobjectId);
    token.Set("dirPath", displayTemplateId);
    token.Set("xmin", sizeXmin);
    token.Set("xmax", sizeXmax);
    token.Set("zmin", sizeZmin);
    token.Set("zmax", sizeZmax);
    token.Set("boxh", boxHeight);
    token.Set("gridx", gridSize.x);
    token.Set("gridy", gridSize.y);
    token.Set("offsetx", centorOffset.x);
    token.Set("offsetz", centorOffset.z);
    token.Put("triggerPoints", footprint);
    token.Put("extTriggerPoints", extended);
}

void LayobjectData::ReadFrom(const JObject& token) {
    const auto number = [&](const char* key, float absent = 0.0f) { return Json::AsFloat(token.Get(key), absent); };
    const OptionalText readId = Json::AsString(token.Get("objId"));
    const OptionalText readDisplayId = Json::AsString(token.Get("dirPath"));
    // The pairs hold x and z: the y of each vector is the extent along z.
    const Vector2 lower{number("xmin"), number("zmin")};
    const Vector2 upper{number("xmax"), number("zmax")};
    const Vector2 readGridSize{number("gridx"), number("gridy")};
    const Vector3 readOffset{number("offsetx"), 0.0f, number("offsetz")};
    // Without "boxh" the present height is kept, which is 1 for a newly made template.
    const float readBoxHeight = number("boxh", boxHeight);
    const Vector2 span = lower + upper;
    const Points footprint = NewPoints(span.x, span.y);
    ReadPoints(token.At("triggerPoints").ToArray(), footprint);
    // Sized from the extents in the document, as the footprint is, and not from the points.
    // Without "extTriggerPoints" the grid still gets its full size but holds no points.
    const Points extended = NewPoints(span.x + kBorder, span.y + kBorder);
    if (const Ref<JToken> points = token.Get("extTriggerPoints"))
        ReadPoints(points->ToArray(), extended);

    // Nothing above this line changes the template, so an error while reading leaves extents and
    // arrays in step.
    layobjectId = readId;
    displayTemplateId = readDisplayId;
    sizeXmin = lower.x;
    sizeXmax = upper.x;
    sizeZmin = lower.y;
    sizeZmax = upper.y;
    gridSize = readGridSize;
    centorOffset = readOffset;
    boxHeight = readBoxHeight;
    triggerPoints = footprint;
    extendTriggerPoints = extended;
}

// Text and bytes differ only in this last step; both encode the document that WriteTo fills.
std::string LayobjectData::ToText(LayobjectData& data) {
    return ToDocument(data)->ToJson(JsonFormatting::Indented);
}

Ref<LayobjectData> LayobjectData::LoadFromText(std::string_view text, const OptionalText& name) {
    return FromDocument(*JObject::Parse(text), name);
}

Bytes LayobjectData::ToBytes(LayobjectData& data) {
    return ToDocument(data)->ToBson();
}

Ref<LayobjectData> LayobjectData::LoadFrom(ByteView bytes, const OptionalText& name) {
    return FromDocument(*JObject::FromBson(bytes), name);
}

} // namespace Morvane::Citadel
