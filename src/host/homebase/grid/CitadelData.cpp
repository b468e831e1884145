/*
 * Holds a rectangular surface grid as parallel layers of one size and gives it cell access,
 * occupation, world coordinates and a BSON form. The cell accessors test the cell against size
 * before they touch a layer, while occupation and fills hand the area layer to area_words. World
 * positions are origionPoint plus an offset scaled by gridSize. ToBytes goes through WriteTo and
 * LoadFrom through ReadFrom; the two share their keys and need layers that match size.
 */
#include "host/homebase/grid/CitadelData.h"

#include "core/Format.h"
#include "host/grids/Grids.h"
#include "host/homebase/grid/CitadelExtend.h"
#include "host/homebase/grid/internal/AreaWords.h"
#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {
namespace {

using Json = JsonValueExtension;
using OptionalText = std::optional<std::string>;

Array2D<int16_t> ReadWords(const JObject& document, const char* key, CtNode size) {
    // A missing key, or a value that gives no bytes, becomes an empty block, so ToShorts goes
    // through its fold and does not return a null layer.
    const std::optional<Bytes> bytes = document.ContainsKey(key) ? document.At(key).ToBytes() : std::nullopt;
    return CitadelExtend::ToShorts(bytes.value_or(Bytes()), size.x, size.y);
}

/// Extra elements are ignored.
template <class T, class Convert>
Array2D<T> ReadCells(const JObject& document, const char* key, CtNode size, Convert convert) {
    const Ref<JArray> array = document.GetArray(key);
    // Only an array that is present is held to the cell count: for a 3 by 2 surface 5 values
    // throw, 6 fit, and of 8 the last two are dropped. Without an array the cells keep their
    // initial values.
    if (array && array->Count() < size.x * size.y)
        throw RangeError(text::Format("\"{0}\" has {1} values for {2} cells", key, array->Count(), size.x * size.y));
    Array2D<T> cells(size.x, size.y);
    if (array)
        std::ranges::transform(std::span(array->values()).first(cells.items().size()), cells.items().begin(), convert);
    return cells;
}

// A value beyond 16 bits keeps its low 16, so 65535 becomes -1.
int16_t ReadWord(const Ref<JToken>& token) {
    return static_cast<int16_t>(Json::AsInt(token, 0));
}

OptionalText ReadText(const Ref<JToken>& token) {
    return Json::AsString(token, std::nullopt);
}

/// Neighbouring cells are mostly equal, and then share one token.
template <class T>
Ref<JArray> WriteCells(const Array2D<T>& cells) {
    const std::vector<T>& values = cells.items();
    auto array = New<JArray>();
    array->Reserve(values.size());
    for (size_t index = 0; index < values.size(); ++index) {
        // The same token then stands at several indexes, so changing it in place would change the
        // whole run.
        const bool repeats = index > 0 && values[index] == values[index - 1];
        array->Append(repeats ? array->values().back() : New<JValue>(values[index]));
    }
    return array;
}

} // namespace

CitadelData::CitadelData(const OptionalText& name, CtNode size, Vector2 gridSize) {
    // Comes before the layers are allocated, so a refused size never reaches them.
    grids::CheckedCellCount(size.x, size.y, "the surface");
    this->name = name;
    this->size = size;
    this->gridSize = gridSize;
    for (Array2D<int16_t>* layer : {&area, &extendArea, &areaY, &chunk})
        *layer = {size.x, size.y};
    triggerIds = {size.x, size.y};
}

CitadelData::CitadelData(const OptionalText& name) : CitadelData(name, CtNode::one, Vector2::one) {}

int CitadelData::width() const {
    return size.x;
}

int CitadelData::height() const {
    return size.y;
}

float CitadelData::gridWidth() const {
    return gridSize.x;
}

float CitadelData::gridHeight() const {
    return gridSize.y;
}

Vector2 CitadelData::worldSize() const {
    return {static_cast<float>(width()) * gridWidth(), static_cast<float>(height()) * gridHeight()};
}

int16_t CitadelData::GetAreaID(int x, int y) const {
    return IsVaildXy(x, y) ? area(x, y) : 0;
}

void CitadelData::SetAreaID(int x, int y, int16_t id) {
    if (IsVaildXy(x, y))
        area(x, y) = id;
}

int16_t CitadelData::GetVaidedAreaId(int x, int y) const {
    // The mask clears the sign as well, so the result lies in 0 to 255 even for a negative word:
    // -1 gives 255.
    return GetAreaID(x, y) & VAILD_VALUE;
}

int16_t CitadelData::GetExtendAreaId(int x, int y) const {
    return IsVaildXy(x, y) ? extendArea(x, y) : 0;
}

void CitadelData::SetExtendAreaID(int x, int y, int16_t id) {
    if (IsVaildXy(x, y))
        extendArea(x, y) = id;
}

int16_t CitadelData::GetChunkId(int x, int y) const {
    return IsVaildXy(x, y) ? chunk(x, y) : 0;
}

void CitadelData::SetChunkId(int x, int y, int16_t id) {
    if (IsVaildXy(x, y))
        chunk(x, y) = id;
}

OptionalText CitadelData::GetTriggerId(int x, int y) const {
    return IsVaildXy(x, y) ? triggerIds(x, y) : "";
}

void CitadelData::SetTriggerId(int x, int y, const OptionalText& triggerid) {
    if (IsVaildXy(x, y))
        triggerIds(x, y) = triggerid;
}

float CitadelData::GetPointY(int x, int y) const {
    return IsVaildXy(x, y) ? static_cast<float>(areaY(x, y)) * 0.001f : 0.0f;
}

void CitadelData::SetPointY(int x, int y, float hValue) {
    // The ceiling goes towards the larger value on both sides of zero: 0.0625 is stored as 63 and
    // -0.0625 as -62. The cast then keeps 16 bits, so a height of 40 is stored as 40000 - 65536 =
    // -25536 and GetPointY gives about -25.536.
    if (IsVaildXy(x, y))
        areaY(x, y) = static_cast<int16_t>(Mathf::CeilToInt(hValue * 1000.0f));
}

bool CitadelData::CanLay(int idValue) {
    return (idValue & area_words::kPlaceable) != 0;
}

// Looks at one bit only: 2 and 3 pass, 1 and 4 do not.
bool CitadelData::CanWalk(int idValue) {
    return (idValue & kWalkable) != 0;
}

bool CitadelData::TryOccupyGrid(int x, int y) const {
    return area_words::TryOccupy(area, x, y);
}

bool CitadelData::TryOccupyGridByList(const List<CtNode>& ctNodes) const {
    return area_words::TryOccupyAll(area, ctNodes);
}

void CitadelData::DoOccupyGrid(int x, int y, int16_t id) {
    area_words::Occupy(area, x, y, id);
}

// The id is one byte here but 16 bits in DoOccupyGrid, so 300 arrives as 44. The cells are not
// tested first, which is what TryOccupyGridByList is for, and a node listed twice is occupied
// twice.
void CitadelData::DoOccplyGridByList(const List<CtNode>& ctNodes, uint8_t id) {
    for (const CtNode node : ctNodes)
        DoOccupyGrid(node.x, node.y, id);
}

void CitadelData::UnOccupyGrid(int x, int y) {
    area_words::Release(area, x, y);
}

void CitadelData::UnOccupyGridByList(const List<CtNode>& ctNodes) {
    for (const CtNode node : ctNodes)
        UnOccupyGrid(node.x, node.y);
}

Vector3 CitadelData::GetWorldPositionByPoint(CtNode point, float y) const {
    return GetWorldPositionByPointXY(point.x, point.y, y);
}

Vector3 CitadelData::GetWorldPositionByPointXY(int x, int y, float height) const {
    return origionPoint + grids::CornerOffset(x, y, height, gridSize);
}

// Gives the middle of the cell, where GetWorldPositionByPointXY gives a corner for the same two
// numbers.
Vector3 CitadelData::GetWorldPositionByGrid(int gx, int gy, float y) const {
    return origionPoint + grids::CentreOffset(gx, gy, y, gridSize);
}

Vector3 CitadelData::GetWorldPositionByGrid(CtNode grid, float y) const {
    return GetWorldPositionByGrid(grid.x, grid.y, y);
}

CtNode CitadelData::GetPointByWorldPosition(Vector3 worldPosition) const {
    return grids::NearestCorner<CtNode>(worldPosition - origionPoint, gridSize);
}

CtNode CitadelData::GetPointByWorldPosition(float wx, float wz) const {
    return grids::NearestCorner<CtNode>({wx, 0.0f, wz}, gridSize);
}

CtNode CitadelData::GetGridByWorldPosition(Vector3 worldPosition) const {
    return grids::ContainingCell<CtNode>(worldPosition - origionPoint, gridSize);
}

CtNode CitadelData::GetGridByWorldPosition(float wx, float wz) const {
    return GetGridByWorldPosition(Vector3(wx, 0.0f, wz));
}

bool CitadelData::IsVaildNode(CtNode node) const {
    return IsVaildXy(node.x, node.y);
}

// The test uses size, not the layers' own bounds, so size and the five layers have to change
// together, as they do in the constructor and ReadFrom.
bool CitadelData::IsVaildXy(int x, int y) const {
    return grids::Contains(size.x, size.y, x, y);
}

bool CitadelData::IsVaildWorldPostion(float wx, float wz) const {
    return IsVaildNode(GetGridByWorldPosition(wx, wz));
}

CtNode CitadelData::ClampNode(CtNode node) const {
    return grids::ClampInto(node, width(), height());
}

void CitadelData::SetAreaIDsByStartAndEnd(CtNode startNode, CtNode endNode, int id) {
    area_words::FillRectangle(area, startNode, endNode, id);
}

void CitadelData::SetAreaIDsByList(const List<CtNode>& nodeList, int id) {
    area_words::FillList(area, nodeList, id);
}

void CitadelData::WriteTo(JObject& token) {
    // The layers and size are public and can be assigned one by one, so all five layers are
    // measured before the first key is set; a mismatch leaves the token unchanged.
    const auto fits = [&](const auto&... layers) { return (grids::HasSize(layers, size.x, size.y) && ...); };
    if (!fits(area, extendArea, areaY, chunk, triggerIds))
        throw StateError("the layers of the surface must have its size");
    token.Set("name", name);
    token.Set("width", width());
    token.Set("height", height());
    token.Set("gridWidth", gridWidth());
    token.Set("gridHeight", gridHeight());
    // These two layers go out as byte blocks, two bytes for each cell with the low byte first. The
    // other three become arrays with one element for each cell, and ReadFrom expects each layer in
    // the same form.
    token.Set("area", CitadelExtend::ToBytes(area));
    token.Set("extArea", CitadelExtend::ToBytes(extendArea));
    token.Put("origionPoint", Json::ToJson(origionPoint));
    token.Put("areaHeight", WriteCells(areaY));
    token.Put("chunk", WriteCells(chunk));
    token.Put("triggerIds", WriteCells(triggerIds));
}

void CitadelData::ReadFrom(const JObject& token) {
    const OptionalText readName = ReadText(token.Get("name"));
    const CtNode readSize{Json::AsInt(token.Get("width")), Json::AsInt(token.Get("height"))};
    const Vector2 readGridSize{Json::AsFloat(token.Get("gridWidth")), Json::AsFloat(token.Get("gridHeight"))};
    // Has to come before the layer reads, which multiply and allocate by this size.
    grids::CheckedCellCount(readSize.x, readSize.y, "the surface");
    const auto readArea = ReadWords(token, "area", readSize);
    const auto readExtendArea = ReadWords(token, "extArea", readSize);
    const Vector3 readOrigin = Json::AsVector3(token.Get("origionPoint"));
    const auto readHeights = ReadCells<int16_t>(token, "areaHeight", readSize, &ReadWord);
    const auto readChunks = ReadCells<int16_t>(token, "chunk", readSize, &ReadWord);
    const auto readTriggers = ReadCells<OptionalText>(token, "triggerIds", readSize, &ReadText);

    // Everything has been converted into locals by now, so input that cannot be read has already
    // thrown and the old surface is still whole.
    name = readName;
    size = readSize;
    gridSize = readGridSize;
    area = readArea;
    extendArea = readExtendArea;
    origionPoint = readOrigin;
    areaY = readHeights;
    chunk = readChunks;
    triggerIds = readTriggers;
}

Bytes CitadelData::ToBytes(CitadelData& citadelData) {
    const auto document = New<JObject>();
    citadelData.WriteTo(*document);
    return document->ToBson();
}

Ref<CitadelData> CitadelData::LoadFrom(ByteView data, const OptionalText& name) {
    const Ref<JObject> document = JObject::FromBson(data);
    // The given name and the single cell are only a starting state. ReadFrom replaces both, so a
    // document without a name leaves the surface without one, whatever the caller passed.
    auto surface = New<CitadelData>(name);
    surface->ReadFrom(*document);
    return surface;
}

} // namespace Morvane::Citadel
