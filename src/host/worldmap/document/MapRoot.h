#pragma once

#include "engine/io/Encoding.h"
#include "engine/math/Vector3.h"
#include "host/worldmap/document/MapConst.h"
#include "host/worldmap/document/MapItemLayers.h"
#include "host/worldmap/document/MapSurfaceLayer.h"

namespace EditableMap {

/// An exploration map. It stores only its header; scripts store the layers through those layers' own operations.
/// docs/formats/maps.md describes the file.
class MapRoot : public RefCounted, public IMapSerialize {
public:
    /// The version of the document that was read last.
    static inline int curReadVersion = MapConst::VERSION_1;
    READONLY static inline Array2D<uint8_t> emptyArea;

    PROPERTY static Bytes UTF8BomBytes();
    PROPERTY static Ref<Encoding> UTF8WithBOMEncoding();
    PROPERTY static int warFogTextureID();
    PROPERTY static int preWarFogTextureID();
    PROPERTY static int surfaceNormalTextureID();
    PROPERTY static int warFogSizeID();
    PROPERTY static int animationID();
    PROPERTY static int globalAnimationID();

    explicit MapRoot(const std::optional<std::string>& mapName = "");

    /// The area id of each cell. Scripts give it the map's size before they use it.
    Array2D<uint8_t> area = emptyArea;
    int version = MapConst::version;
    std::optional<std::string> name;
    /// In cells.
    Node2 size;
    /// The world width and depth of one cell.
    Vector2 gridSize;

    /// Free data of the scripts; never absent.
    PROPERTY Ref<JObject> customData() const;
    PROPERTY void set_customData(const Ref<JObject>& value);

    PROPERTY int width() const;
    PROPERTY int height() const;
    PROPERTY float gridWidth() const;
    PROPERTY float gridHeight() const;
    PROPERTY Vector2 worldSize() const;
    PROPERTY float worldWidth() const;
    PROPERTY float worldHeight() const;

    /// Each is created on first use.
    PROPERTY Ref<MapSurfaceLayer> surfaceLayer();
    PROPERTY Ref<MapBuildingLayer> buildingLayer();
    PROPERTY Ref<MapEnemyLayer> enemyLayer();
    PROPERTY Ref<MapEventLayer> eventLayer();

    /// 0 outside the map.
    uint8_t GetAreaID(int x, int y) const;
    uint8_t RawGetAreaID(int x, int y) const;
    void SetAreaID(int x, int y, uint8_t id);

    /// A point is a corner of the grid, a grid is a cell; `y` is the height.
    Vector3 GetWorldPositionByPoint(int px, int py, float y = 0.0f) const;
    Vector3 GetWorldPositionByPoint(Node2 point, float y = 0.0f) const;
    Vector3 GetWorldPositionByGrid(int gx, int gy, float y = 0.0f) const;
    Vector3 GetWorldPositionByGrid(Node2 grid, float y = 0.0f) const;
    Node2 GetPointByWorldPosition(Vector3 worldPosition) const;
    Node2 GetGridByWorldPosition(Vector3 worldPosition) const;

    bool IsValidNode(float x, float y) const;
    bool IsValidNode(Node2 node) const;
    Node2 ClampNode(Node2 node) const;

    void WriteTo(const Ref<JToken>& token) override;
    /// A document that has a name keeps it. After an error nothing has changed.
    void ReadFrom(const Ref<JToken>& token) override;

    /// Both do nothing outside the editor.
    void AppendEditorEnvSaveHandler();
    void RemoveEditorEnvSaveHandler();

    /// Nothing, with a warning, when there is no such data file.
    static Ref<MapRoot> LoadFromNetFiles(const std::string& path, const std::optional<std::string>& name = "");
    /// JSON text after a byte-order mark, otherwise BSON.
    static Ref<MapRoot> LoadFrom(ByteView data, const std::optional<std::string>& name = "");
    static Bytes ToBytes(MapRoot& mapRoot, bool saveAsBson, JsonFormatting textFormatting = JsonFormatting::None);

private:
    Ref<JObject> _customData = New<JObject>();
    Ref<MapSurfaceLayer> _surfaceLayer;
    Ref<MapBuildingLayer> _buildingLayer;
    Ref<MapEnemyLayer> _enemyLayer;
    Ref<MapEventLayer> _eventLayer;
};

} // namespace EditableMap
