#pragma once

#include "engine/scene/Transform.h"
#include "host/homebase/grid/CtNode.h"
#include "host/homebase/templates/LayobjectPoint.h"

namespace Morvane::Citadel {

/// The template of a piece of furniture or a building: its size, and what each cell under and around it means.
/// docs/formats/maps.md describes the file.
class LayobjectData : public RefCounted {
public:
    /// A size that rounds to an odd number of cells gets a centre offset of half a cell.
    LayobjectData(const std::optional<std::string>& id, const std::optional<std::string>& displayTemplateId,
                  Vector2 gridSize, float width, float height);
    /// Two by two cells of one by one.
    explicit LayobjectData(const std::optional<std::string>& id);

    /// The cell size that it was made for.
    Vector2 gridSize;
    /// How far it reaches from its pivot, in cells.
    float sizeXmin = 0.0f;
    float sizeXmax = 0.0f;
    float sizeZmin = 0.0f;
    float sizeZmax = 0.0f;
    /// The footprint, and the same with one more cell on every side. Entries may be absent.
    Array2D<Ref<LayobjectPoint>> triggerPoints;
    Array2D<Ref<LayobjectPoint>> extendTriggerPoints;
    std::optional<std::string> layobjectId;
    std::optional<std::string> displayTemplateId;

    /// In the object's own frame, in world units.
    PROPERTY Vector3 CentorOffset() const;
    PROPERTY void set_CentorOffset(Vector3 value);
    PROPERTY int Width() const;
    PROPERTY int Height() const;
    PROPERTY int ExtendWidth() const;
    PROPERTY int ExtendHeight() const;
    PROPERTY float gridWidth() const;
    PROPERTY float gridHeight() const;
    PROPERTY Vector2 worldSize() const;
    PROPERTY float worldWidth() const;
    PROPERTY float worldHeight() const;
    /// The height of the pick box.
    PROPERTY float BoxHeight() const;

    /// Corners in the object's own frame. They are not symmetric, and stored placements depend on that.
    PROPERTY Vector3 StartDetla() const;
    PROPERTY Vector3 ExtendStartDetla() const;
    PROPERTY Vector3 MidLeftDetla() const;
    PROPERTY Vector3 MidRightDetla() const;
    PROPERTY Vector3 EndDetla() const;
    PROPERTY Vector3 ExtendEndDetla() const;
    PROPERTY Vector3 LeftTopDelta() const;
    PROPERTY Vector3 RightBottomDelta() const;

    /// Does nothing.
    void BindRoot(const Ref<Transform>& root);
    /// Centres the extents and drops every point.
    void UpdateSize(float width, float height, float boxheight);

    /// Outside their grid, reads give 0 or empty text and writes do nothing.
    uint8_t GetAreaID(int x, int y) const;
    void SetAreaID(int x, int y, uint8_t id);
    std::optional<std::string> GetTriggerID(int x, int y) const;
    void SetTriggerID(int x, int y, const std::optional<std::string>& triggerId);

    /// A point is a corner of the grid, a grid is a cell. Positions are relative to the grid's first corner.
    Vector3 GetWorldPositionByPoint(int px, int py, float y = 0.0f) const;
    Vector3 GetWorldPositionByPoint(CtNode point, float y = 0.0f) const;
    Vector3 GetWorldPositionByGrid(int gx, int gy, float y = 0.0f) const;
    Vector3 GetWorldPositionByGrid(CtNode grid, float y = 0.0f) const;
    CtNode GetPointByWorldPosition(Vector3 position) const;
    CtNode GetGridByWorldPosition(Vector3 position) const;

    bool IsValidNode(CtNode node) const;
    bool IsValidExtendNode(CtNode node) const;
    CtNode ClampNode(CtNode node) const;
    CtNode ClampExtendNode(CtNode node) const;

    static void CaculateOffsetValue(float width, float height, Out<float> offsetx, Out<float> offsety, float gwidth,
                                    float gheight);

    virtual void WriteTo(JObject& token);
    /// After an error nothing has changed.
    virtual void ReadFrom(const JObject& token);
    static std::string ToText(LayobjectData& data);
    static Ref<LayobjectData> LoadFromText(std::string_view text, const std::optional<std::string>& name = "");
    static Bytes ToBytes(LayobjectData& data);
    static Ref<LayobjectData> LoadFrom(ByteView bytes, const std::optional<std::string>& name = "");

private:
    Vector3 centorOffset;
    float boxHeight = 1.0f;
};

} // namespace Morvane::Citadel
