#pragma once

#include "core/Delegate.h"
#include "host/homebase/grid/CitadelData.h"
#include "host/homebase/objects/LayobjectInterfaces.h"
#include "host/homebase/objects/PlaceData.h"

namespace Morvane::Citadel {

/// An object on a surface. It joins the scene object that shows it, its template and the surface, and works out the
/// cells it covers from where the scene object is.
class LayobjectBase : public RefCounted, public IOperateLayobject, public ILayDisplay {
public:
    using Listener = Delegate<void(Ref<BaseEventData>, Ref<LayobjectBase>)>;

    LayobjectBase(int instanceId, SceneObject& displayObj, const Ref<LayobjectData>& layobjectData);

    Listener OnDragObjectEvent;
    Listener OnScrollObjectEvent;
    Listener OnBeginDragObjectEvent;
    Listener OnEndDragObjectEvent;
    Listener OnClickObjectEvent;
    Listener OnHoverObjectEvent;
    int instanceId = 0;
    Ref<SceneObject> displayObj;
    Ref<CitadelData> targetSurfaceData;

    PROPERTY Transform& displayTrans() const override;
    /// For scripts, while the player drags the object.
    PROPERTY bool isDragingMove() const override;
    PROPERTY void set_isDragingMove(bool value) override;
    PROPERTY bool IsOccuply() const override;
    /// An object without a template gets one with the id "temp".
    PROPERTY Ref<LayobjectData> get_LayobjectData() override;

    void SetActice(bool active) override;
    void UpdateWorldPostion(Vector3 position) override;
    void UpdateRotation(Quaternion rotation) override;
    void UpdateWorldPostionByNode(CtNode node) override;
    /// These two change the template, which other objects may share.
    virtual void UpdateLayobjSize(float width, float height, float boxHeight);
    virtual void UpdateCentorOffset(float offsetx, float offsetz);
    virtual void EnableTrigger(bool isEnable);

    PROPERTY float sizeXmin();
    PROPERTY float sizeXMax();
    PROPERTY float sizeZMin();
    PROPERTY float sizeZMax();
    PROPERTY int Width();
    PROPERTY int Height();
    PROPERTY int ExtendWidth();
    PROPERTY int ExtendHeight();
    PROPERTY float GridSizeWidth() override;
    PROPERTY float GridSizeHeight() override;

    /// The pose and the template's corners, in the world.
    PROPERTY Vector3 Centor() override;
    PROPERTY Quaternion Rotation() override;
    /// The angle about y, in degrees.
    PROPERTY float Rotate();
    PROPERTY Vector3 WorldCentorOffset();
    /// The corner of the surface's grid that it is anchored to.
    PROPERTY Vector3 HandlePostion();
    PROPERTY Vector3 Min() override;
    PROPERTY Vector3 ExtendMin();
    PROPERTY Vector3 MiddleLeft();
    PROPERTY Vector3 MiddleRight();
    PROPERTY Vector3 Max() override;
    PROPERTY Vector3 LeftTop() override;
    PROPERTY Vector3 RightBottom() override;

    /// Corners (points) and cells (grids) of the template, in the world.
    Vector3 GetWorldPositionByPoint(int px, int py, float y = 0.0f) override;
    Vector3 GetWorldPositionByPoint(CtNode point, float y = 0.0f) override;
    Vector3 GetExtendWorldPositionByPoint(CtNode point, float y = 0.0f);
    Vector3 GetWorldPositionByGrid(int gx, int gy, float y = 0.0f) override;
    Vector3 GetWorldPositionByGrid(CtNode grid, float y = 0.0f) override;
    Vector3 GetExtendWorldPositionByGrid(CtNode grid, float y = 0.0f);
    /// These three do not undo the rotation.
    CtNode GetPointByWorldPosition(Vector3 worldPosition) override;
    CtNode GetGridByWorldPosition(Vector3 worldPosition) override;
    CtNode GetExtendGridByWorldPosition(Vector3 worldPosition);

    /// The surface cells that it covers now; the base class has none.
    List<CtNode> CalculateOccupyNodes() override;
    /// The last footprint, and its template values by `CtNode::GetStringKey`; worked out when there is none yet.
    PROPERTY virtual List<CtNode> OccplyNodes();
    PROPERTY Map<std::string, uint8_t> AreaIdValues();

    /// All three are false without a surface, and use the present pose: give the cells back before moving.
    virtual bool IsVaildedOccupy();
    virtual bool DoOccupy();
    virtual bool UnOccupy();

    /// Both need a surface.
    Ref<PlaceData> GeneratePlaceData();
    void GenerateByPlaceData(const PlaceData& placeData);

    /// The surface type: the ten-thousands of a template id, and 0 for one that is no number.
    static int GetLayObjectTypeById(std::string_view layobjectId);
    int GetLayobjectType();

    void OnDragObjCollider(const Ref<BaseEventData>& eventData) override;
    void OnScrollObjCollider(const Ref<BaseEventData>& eventData) override;
    void OnBeginDragObjCollider(const Ref<BaseEventData>& eventData) override;
    void OnEndDragObjCollider(const Ref<BaseEventData>& eventData) override;
    void OnClickObjCollider(const Ref<BaseEventData>& eventData) override;
    void OnHoverCollider(const Ref<BaseEventData>& eventData) override;

    /// Removing takes out the last occurrence.
    void AddDragObjectListener(const Listener& listener);
    void RemoveDragObjectListener(const Listener& listener);
    void AddScrollListener(const Listener& listener);
    void RemoveScrollListener(const Listener& listener);
    void AddBeginDragListener(const Listener& listener);
    void RemoveBeginDragListener(const Listener& listener);
    void AddEndDragListener(const Listener& listener);
    void RemoveEndDragListener(const Listener& listener);
    void AddClickListener(const Listener& listener);
    void RemoveClickListener(const Listener& listener);
    void AddHoverObjectListener(const Listener& listener);
    void RemoveHoverObjectListener(const Listener& listener);

protected:
    List<CtNode> _occplyNodes = nullptr;
    Map<std::string, uint8_t> _areaIdValues = nullptr;
    /// The template's value for each cell of `_occplyNodes`, in its order. `_areaIdValues` is filled from these when
    /// it is read, so that a footprint worked out at every frame of a drag allocates nothing.
    std::vector<uint8_t> m_occupyValues;
    bool m_areaIdValuesFilled = false;

private:
    Ref<LayobjectData> _layobjectData;
    bool _isDragingMove = false;
    bool _isOccuply = false;
};

} // namespace Morvane::Citadel
