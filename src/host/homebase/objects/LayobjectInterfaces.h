/*
 * Splits a placed object into two abstract faces: one takes in pointer events, the other lets
 * editing code read its pose and cells and move it. LayobjectBase implements both, so a caller can
 * depend on just the face it needs.
 */
#pragma once

#include "engine/pointer/EventData.h"
#include "host/homebase/templates/LayobjectData.h"

namespace Morvane::Citadel {

/// What receives the pointer events of a placed object.
class IOperateLayobject {
public:
    virtual void OnDragObjCollider(const Ref<BaseEventData>& eventData) = 0;
    virtual void OnScrollObjCollider(const Ref<BaseEventData>& eventData) = 0;
    virtual void OnBeginDragObjCollider(const Ref<BaseEventData>& eventData) = 0;
    virtual void OnEndDragObjCollider(const Ref<BaseEventData>& eventData) = 0;
    virtual void OnClickObjCollider(const Ref<BaseEventData>& eventData) = 0;
    virtual void OnHoverCollider(const Ref<BaseEventData>& eventData) = 0;

protected:
    // Protected and not virtual, so an object cannot be deleted through this interface; its
    // lifetime is left to the implementing class, which is reference counted.
    ~IOperateLayobject() = default;
};

/// A placed object as the editing interface sees it.
class ILayDisplay {
public:
    PROPERTY virtual Transform& displayTrans() const = 0;
    PROPERTY virtual bool isDragingMove() const = 0;
    PROPERTY virtual void set_isDragingMove(bool value) = 0;
    PROPERTY virtual bool IsOccuply() const = 0;
    // Not const, because reading may create the template.
    PROPERTY virtual Ref<LayobjectData> get_LayobjectData() = 0;

    virtual void UpdateWorldPostionByNode(CtNode node) = 0;
    virtual void UpdateWorldPostion(Vector3 position) = 0;
    virtual void UpdateRotation(Quaternion rotation) = 0;
    // The list may be null, as it is in LayobjectBase.
    virtual List<CtNode> CalculateOccupyNodes() = 0;

    PROPERTY virtual Vector3 Centor() = 0;
    PROPERTY virtual Quaternion Rotation() = 0;
    PROPERTY virtual Vector3 Min() = 0;
    PROPERTY virtual Vector3 Max() = 0;
    PROPERTY virtual Vector3 LeftTop() = 0;
    PROPERTY virtual Vector3 RightBottom() = 0;
    PROPERTY virtual float GridSizeWidth() = 0;
    PROPERTY virtual float GridSizeHeight() = 0;

    virtual void SetActice(bool active) = 0;

    // LayobjectBase gives y a default of 0, but default arguments follow the static type, so calls
    // through this interface have to pass it.
    virtual Vector3 GetWorldPositionByPoint(int px, int py, float y) = 0;
    virtual Vector3 GetWorldPositionByPoint(CtNode point, float y) = 0;
    virtual Vector3 GetWorldPositionByGrid(int gx, int gy, float y) = 0;
    virtual Vector3 GetWorldPositionByGrid(CtNode grid, float y) = 0;
    virtual CtNode GetPointByWorldPosition(Vector3 worldPosition) = 0;
    virtual CtNode GetGridByWorldPosition(Vector3 worldPosition) = 0;

protected:
    ~ILayDisplay() = default;
};

} // namespace Morvane::Citadel
