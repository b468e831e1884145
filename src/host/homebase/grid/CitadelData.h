#pragma once

#include "core/json/JToken.h"
#include "engine/math/Vector3.h"
#include "host/homebase/grid/CtNode.h"

namespace Morvane::Citadel {

enum class GirdBtypeValue : uint8_t { Display = 0, Walk = 1, cacheDisPlay = 2, cacheWalk = 3 };
enum class LayerType { Surface = 0, Build = 1 };

/// One surface of a floor: a grid on the world's x-z plane with five layers of cell data. Outside the grid, reads give
/// 0 and writes do nothing. docs/formats/maps.md describes the area word and the file.
class CitadelData : public RefCounted {
public:
    /// Masks of the area word.
    static constexpr int16_t VAILD_VALUE = 255;
    static constexpr int16_t EXTEND_VALUE = 28;
    static constexpr int16_t WALK_LAY_VALUE = 3;
    NATIVE_ONLY static constexpr int16_t kWalkable = 2;
    READONLY static inline Array2D<int16_t> emptyArea;

    CitadelData(const std::optional<std::string>& name, CtNode size, Vector2 gridSize);
    /// One cell of one by one.
    explicit CitadelData(const std::optional<std::string>& name);

    std::optional<std::string> name;
    /// In cells.
    CtNode size;
    /// The world width and depth of one cell.
    Vector2 gridSize;
    /// The corner of cell (0, 0).
    Vector3 origionPoint;
    Array2D<int16_t> area;
    Array2D<int16_t> extendArea;
    Array2D<std::optional<std::string>> triggerIds;
    /// Heights in millimetres.
    Array2D<int16_t> areaY;
    Array2D<int16_t> chunk;

    PROPERTY int width() const;
    PROPERTY int height() const;
    PROPERTY float gridWidth() const;
    PROPERTY float gridHeight() const;
    PROPERTY Vector2 worldSize() const;

    int16_t GetAreaID(int x, int y) const;
    void SetAreaID(int x, int y, int16_t id);
    /// The low byte of the area word.
    int16_t GetVaidedAreaId(int x, int y) const;
    int16_t GetExtendAreaId(int x, int y) const;
    void SetExtendAreaID(int x, int y, int16_t id);
    int16_t GetChunkId(int x, int y) const;
    void SetChunkId(int x, int y, int16_t id);
    /// Absent when never set; empty outside the grid.
    std::optional<std::string> GetTriggerId(int x, int y) const;
    void SetTriggerId(int x, int y, const std::optional<std::string>& triggerid);
    /// In metres. A height is rounded up to millimetres and wraps beyond 32.767.
    float GetPointY(int x, int y) const;
    void SetPointY(int x, int y, float hValue);

    static bool CanLay(int idValue);
    static bool CanWalk(int idValue);

    /// Whether an object may be placed; these change nothing.
    bool TryOccupyGrid(int x, int y) const;
    bool TryOccupyGridByList(const List<CtNode>& ctNodes) const;
    /// A cell remembers one earlier value only, so a second occupant buries the cell's own.
    void DoOccupyGrid(int x, int y, int16_t id);
    void DoOccplyGridByList(const List<CtNode>& ctNodes, uint8_t id);
    void UnOccupyGrid(int x, int y);
    void UnOccupyGridByList(const List<CtNode>& ctNodes);

    /// A point is a corner of the grid, a grid is a cell; the last argument is the height above the origin.
    Vector3 GetWorldPositionByPoint(CtNode point, float y = 0.0f) const;
    Vector3 GetWorldPositionByPointXY(int x, int y, float height = 0.0f) const;
    Vector3 GetWorldPositionByGrid(int gx, int gy, float y = 0.0f) const;
    Vector3 GetWorldPositionByGrid(CtNode grid, float y = 0.0f) const;
    CtNode GetPointByWorldPosition(Vector3 worldPosition) const;
    /// This form alone ignores the origin.
    CtNode GetPointByWorldPosition(float wx, float wz) const;
    CtNode GetGridByWorldPosition(Vector3 worldPosition) const;
    CtNode GetGridByWorldPosition(float wx, float wz) const;

    bool IsVaildNode(CtNode node) const;
    bool IsVaildXy(int x, int y) const;
    bool IsVaildWorldPostion(float wx, float wz) const;
    CtNode ClampNode(CtNode node) const;

    /// Fills the rectangle between two cells, both included, with the low 16 bits of `id`.
    void SetAreaIDsByStartAndEnd(CtNode startNode, CtNode endNode, int id);
    /// Stores the low 8 bits of `id` in each cell whose word is not `id`.
    void SetAreaIDsByList(const List<CtNode>& nodeList, int id);

    virtual void WriteTo(JObject& token);
    /// After an error nothing has changed.
    virtual void ReadFrom(const JObject& token);
    static Bytes ToBytes(CitadelData& citadelData);
    static Ref<CitadelData> LoadFrom(ByteView data, const std::optional<std::string>& name = "");
};

} // namespace Morvane::Citadel
