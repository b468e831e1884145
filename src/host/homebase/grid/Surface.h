#pragma once

#include "core/json/JToken.h"
#include "engine/math/Vector3.h"
#include "host/homebase/grid/CtNode.h"

namespace Morvane::Citadel {

/// The older surface: one layer of area words, with the meanings of `CitadelData`'s, on a grid that starts at the
/// world's origin, and a free JSON object of extra data. docs/formats/maps.md describes the file.
class Surface : public RefCounted {
public:
    static constexpr int16_t VAILD_VALUE = 255;
    READONLY static inline Array2D<int16_t> emptyArea;

    /// Sets the box extents to half the size and the box height to 1.
    Surface(const std::optional<std::string>& name, CtNode surfaceSize, Vector2 gridSize);
    /// One cell of one by one; the box extents stay 0.
    explicit Surface(const std::optional<std::string>& name);

    std::optional<std::string> Name;
    /// In cells.
    CtNode SurfaceSize;
    /// The world width and depth of one cell.
    Vector2 GridSize;
    Array2D<int16_t> area;
    /// Kept and saved as it is.
    Ref<JObject> extendData;
    /// Half the size in cells, set by the full constructor only and never saved.
    float SizeXmin = 0.0f;
    float SizeXmax = 0.0f;
    float SizeZmin = 0.0f;
    float SizeZmax = 0.0f;
    float BoxHeight = 0.0f;

    PROPERTY int Width() const;
    PROPERTY int Height() const;

    /// Outside the grid, reads give 0 and writes do nothing.
    int16_t GetAreaID(int x, int y) const;
    void SetAreaID(int x, int y, int16_t id);
    int16_t GetVaidedAreaId(int x, int y) const;

    bool TryOccupyGrid(int x, int y) const;
    bool TryOccupyGridByList(const List<CtNode>& ctNodes) const;
    /// A cell remembers one earlier value only, so a second occupant buries the cell's own.
    void DoOccupyGrid(int x, int y, int16_t id);
    void DoOccplyGridByList(const List<CtNode>& ctNodes, uint8_t id);
    void UnOccupyGrid(int x, int y);
    void UnOccupyGridByList(const List<CtNode>& ctNodes);
    void SetAreaIDsByStartAndEnd(CtNode startNode, CtNode endNode, int id);
    void SetAreaIDsByList(const List<CtNode>& nodeList, int id);

    bool IsVaildNode(CtNode node) const;
    CtNode ClampNode(CtNode node) const;

    /// A point is a corner of the grid, a grid is a cell; the grid starts at the world's origin.
    Vector3 GetWorldPositionByPoint(CtNode point, float h = 0.0f) const;
    Vector3 GetWorldPositionByGrid(int gx, int gy, float h = 0.0f) const;
    Vector3 GetWorldPositionByGrid(CtNode grid, float h = 0.0f) const;
    CtNode GetPointByWorldPosition(Vector3 worldPosition) const;
    CtNode GetPointByWorldPosition(float wx, float wz) const;
    CtNode GetGridByWorldPosition(Vector3 worldPosition) const;
    CtNode GetGridByWorldPosition(float wx, float wz) const;
    bool IsVaildWorldPostion(float wx, float wz) const;

    virtual void WriteTo(JObject& token);
    /// Leaves the box extents alone. After an error nothing has changed.
    virtual void ReadFrom(const JObject& token);
    static Bytes ToBytes(Surface& surface);
    static Ref<Surface> LoadFrom(ByteView data, const std::optional<std::string>& name = "");
};

} // namespace Morvane::Citadel
