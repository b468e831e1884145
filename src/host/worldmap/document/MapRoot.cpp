/*
 * Loads and saves a map document and answers questions about its cells. LoadFrom picks the format
 * from the first bytes, parses the data and lets ReadFrom fill a new root; ToBytes goes the other
 * way through WriteTo. Layers are made when first asked for and then kept. Position and cell
 * queries combine the map's size and grid size with the shared grid helpers.
 */
#include "host/worldmap/document/MapRoot.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Shader.h"
#include "host/grids/Grids.h"
#include "host/resources/files/NetFiles.h"
#include "host/services/json/JsonValueExtension.h"

namespace EditableMap {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

template <class Layer>
Ref<Layer> Created(Ref<Layer>& layer, MapRoot* root) {
    // Later calls return the same layer, so what a caller puts into it stays.
    if (!layer)
        layer = New<Layer>(root);
    return layer;
}

JObject& ObjectUnder(JObject& owner, const char* key) {
    // An object already there is kept, so the caller's values join its other keys.
    if (!owner.GetObject(key))
        owner.Put(key, New<JObject>());
    return owner.At(key).ToObject();
}

/// Older documents kept the player as the one item of a layer of its own.
void MigratePlayerLayer(const JObject& document, JObject& customData) {
    const Ref<JObject> layer = document.GetObject("playerLayer");
    const Ref<JArray> items = layer ? layer->GetArray("itemList") : nullptr;
    if (!items || items->Count() == 0)
        return;
    // Only the first item counts. Its values replace the same keys in the custom data, and WriteTo
    // writes no "playerLayer", so a saved document is not migrated again.
    const Ref<JObject> player = &items->Get(0).ToObject();
    const int posX = JsonValueExtension::AsInt(player->Get("posX"));
    const int posY = JsonValueExtension::AsInt(player->Get("posY"));
    const int playerDir = JsonValueExtension::AsInt(player->Get("playerDir"));
    const int cameraViewDir = JsonValueExtension::AsInt(player->Get("cameraViewDir"));

    JObject& playerInfo = ObjectUnder(customData, "playerInfo");
    playerInfo.Set("posX", posX);
    playerInfo.Set("posY", posY);
    playerInfo.Set("playerDir", playerDir);
    ObjectUnder(customData, "cameraInfo").Set("cameraViewDir", cameraViewDir);
}

} // namespace

Bytes MapRoot::UTF8BomBytes() {
    // The leading :: is needed, since the class has a ToBytes of its own that would hide the
    // global one.
    return ::ToBytes(kByteOrderMark);
}

Ref<Encoding> MapRoot::UTF8WithBOMEncoding() {
    return New<Encoding>(Encoding::Form::Utf8WithByteOrderMark);
}

int MapRoot::warFogTextureID() {
    return Shader::PropertyToID("_WarFogTexture");
}

int MapRoot::preWarFogTextureID() {
    return Shader::PropertyToID("_PreWarFogTexture");
}

int MapRoot::surfaceNormalTextureID() {
    return Shader::PropertyToID("_SurfaceNormalTexture");
}

int MapRoot::warFogSizeID() {
    return Shader::PropertyToID("_WarFogSize");
}

int MapRoot::animationID() {
    return Shader::PropertyToID("_Animation");
}

int MapRoot::globalAnimationID() {
    return Shader::PropertyToID("_GlobalAnimation");
}

MapRoot::MapRoot(const std::optional<std::string>& mapName) {
    name = mapName;
}

Ref<JObject> MapRoot::customData() const {
    return _customData;
}

void MapRoot::set_customData(const Ref<JObject>& value) {
    // Null becomes an empty object.
    _customData = value ? value : New<JObject>();
}

int MapRoot::width() const {
    return size.x;
}

int MapRoot::height() const {
    return size.y;
}

float MapRoot::gridWidth() const {
    return gridSize.x;
}

float MapRoot::gridHeight() const {
    return gridSize.y;
}

Vector2 MapRoot::worldSize() const {
    return {worldWidth(), worldHeight()};
}

float MapRoot::worldWidth() const {
    // A map 128 cells wide with a grid width of 4 measures 512.
    return gridWidth() * static_cast<float>(width());
}

float MapRoot::worldHeight() const {
    return gridHeight() * static_cast<float>(height());
}

Ref<MapSurfaceLayer> MapRoot::surfaceLayer() {
    return Created(_surfaceLayer, this);
}

Ref<MapBuildingLayer> MapRoot::buildingLayer() {
    return Created(_buildingLayer, this);
}

Ref<MapEnemyLayer> MapRoot::enemyLayer() {
    return Created(_enemyLayer, this);
}

Ref<MapEventLayer> MapRoot::eventLayer() {
    return Created(_eventLayer, this);
}

uint8_t MapRoot::GetAreaID(int x, int y) const {
    // Cells outside the map read as area 0, so callers may probe beyond the edge.
    return IsValidNode(Node2(x, y)) ? area(x, y) : 0;
}

uint8_t MapRoot::RawGetAreaID(int x, int y) const {
    // Makes no range check of its own; the caller must pass a cell inside the map.
    return area(x, y);
}

void MapRoot::SetAreaID(int x, int y, uint8_t id) {
    // Writes outside the map are ignored.
    if (IsValidNode(Node2(x, y)))
        area(x, y) = id;
}

Vector3 MapRoot::GetWorldPositionByPoint(int px, int py, float y) const {
    return grids::CornerOffset(px, py, y, gridSize);
}

Vector3 MapRoot::GetWorldPositionByPoint(Node2 point, float y) const {
    return GetWorldPositionByPoint(point.x, point.y, y);
}

Vector3 MapRoot::GetWorldPositionByGrid(int gx, int gy, float y) const {
    return grids::CentreOffset(gx, gy, y, gridSize);
}

Vector3 MapRoot::GetWorldPositionByGrid(Node2 grid, float y) const {
    return GetWorldPositionByGrid(grid.x, grid.y, y);
}

Node2 MapRoot::GetPointByWorldPosition(Vector3 worldPosition) const {
    return grids::NearestCorner<Node2>(worldPosition, gridSize);
}

Node2 MapRoot::GetGridByWorldPosition(Vector3 worldPosition) const {
    return grids::ContainingCell<Node2>(worldPosition, gridSize);
}

bool MapRoot::IsValidNode(float x, float y) const {
    // The upper edge is outside: at width 128, x 127.9 passes and 128 does not. NaN fails the
    // comparisons and counts as outside.
    return x >= 0.0f && x < static_cast<float>(width()) && y >= 0.0f && y < static_cast<float>(height());
}

bool MapRoot::IsValidNode(Node2 node) const {
    return grids::Contains(width(), height(), node.x, node.y);
}

Node2 MapRoot::ClampNode(Node2 node) const {
    return grids::ClampInto(node, width(), height());
}

void MapRoot::WriteTo(const Ref<JToken>& token) {
    // The token must be an object; its other keys stay as they are.
    JObject& header = token->ToObject();
    header.Set("version", version);
    header.Set("name", name);
    header.Set("width", width());
    header.Set("height", height());
    header.Set("gridWidth", gridWidth());
    header.Set("gridHeight", gridHeight());
    header.Set("customData", customData());
}

void MapRoot::ReadFrom(const Ref<JToken>& token) {
    const JObject& header = token->ToObject();
    // The values are read and checked into locals first and assigned at the end, so an error on
    // the way leaves the fields as they were.
    const int readVersion = header.At("version").ToInt();
    // A name given to the constructor wins over the stored one; an empty name counts as none.
    const auto readName = name.value_or("").empty() ? JsonValueExtension::AsString(header.Get("name")) : name;
    const Node2 readSize{header.At("width").ToInt(), header.At("height").ToInt()};
    const Vector2 readGridSize{header.At("gridWidth").ToFloat(), header.At("gridHeight").ToFloat()};
    grids::CheckedCellCount(readSize.x, readSize.y, "the map");
    const Ref<JObject> stored = header.GetObject("customData");
    // Without stored custom data the migration still needs an object to write into.
    const Ref<JObject> readData = stored ? stored : New<JObject>();
    MigratePlayerLayer(header, *readData);

    // The document's version is taken over, so saving writes that number back and not the default
    // for new maps.
    curReadVersion = version = readVersion;
    name = readName;
    size = readSize;
    gridSize = readGridSize;
    _customData = readData;
}

void MapRoot::AppendEditorEnvSaveHandler() {}

void MapRoot::RemoveEditorEnvSaveHandler() {}

Ref<MapRoot> MapRoot::LoadFromNetFiles(const std::string& path, const std::optional<std::string>& name) {
    // Data that cannot be loaded gives a warning and null, so callers must check the result.
    // Parsing errors are not caught here.
    if (const std::optional<Bytes> data = NetFiles::LoadData(path))
        return LoadFrom(*data, name);
    logging::Warning(text::Format("未发现探索地图:{0}", path));
    return nullptr;
}

Ref<MapRoot> MapRoot::LoadFrom(ByteView data, const std::optional<std::string>& name) {
    // The byte order mark alone tells the formats apart: text without it goes to the BSON reader.
    const bool isText = AsText(data).starts_with(kByteOrderMark);
    const Ref<JObject> document = isText ? JObject::Parse(AsText(data)) : JObject::FromBson(data);
    // The root gets its name before ReadFrom runs, because ReadFrom uses the stored name only when
    // there is none.
    auto root = New<MapRoot>(name);
    root->ReadFrom(document);
    return root;
}

Bytes MapRoot::ToBytes(MapRoot& mapRoot, bool saveAsBson, JsonFormatting textFormatting) {
    const auto document = New<JObject>();
    mapRoot.WriteTo(document);
    // The mark must lead the text form, or LoadFrom would take the saved bytes for BSON. The text
    // formatting has no effect on BSON.
    return saveAsBson ? document->ToBson() : ::ToBytes(std::string(kByteOrderMark) + document->ToJson(textFormatting));
}

} // namespace EditableMap
