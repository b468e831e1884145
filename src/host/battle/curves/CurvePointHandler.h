#pragma once

#include "core/Collections.h"
#include "core/Delegate.h"
#include "engine/scene/Behaviour.h"

/// A curve from a start transform to an end, authored as control points in a frame that looks from the start to the
/// end and is scaled by their distance, so that the curve keeps its shape when either end moves. In that frame x is
/// sideways, y up and z along the way.
class CurvePointHandler : public Behaviour {
public:
    /// The ground's layer mask for height snapping: layer 11 alone.
    static inline int heightColliderMask = 2048;
    /// Authoring previews only.
    static inline float gizmosSphereSize = 0.2f;

    List<Vector3> controlPointList;
    /// Scripts may set it; it is dropped when the component is destroyed.
    Delegate<void()> onRefreshPoints;
    /// Samples for authoring previews.
    int targetPointCount = 50;

    PROPERTY Ref<Transform> cacheStartTrans() const;
    PROPERTY Ref<Transform> cacheEndTrans() const;
    /// An authoring preview switch.
    PROPERTY virtual bool alwaysEnableGizmosPoint() const;

    /// Authoring: gives an empty handler the one control point (0, 0.3, 0.5).
    virtual void Reset();
    virtual Ref<Transform> GetStartTransform() = 0;
    virtual Ref<Transform> GetEndTransform() = 0;
    /// The end where there is no end transform; false when there is none.
    virtual bool GetEndPosition(Out<Vector3> position);
    /// Moves the end transform there, when it has one.
    virtual void SetEndPosition(Vector3 position);
    /// The transform's place when there is one, else `GetEndPosition`.
    bool GetValidEndPosition(const Ref<Transform>& endTrans, Out<Vector3> endPosition);
    /// Takes the transforms given, and finds those that are not.
    void RefreshStartEndTransforms(const Ref<Transform>& startTrans, const Ref<Transform>& endTrans);
    /// The start, each control point scaled by the distance, and the end, in the curve's frame: the matrix of the
    /// start's place, the turn toward the end and the start's local scale. Empty without a start or an end.
    List<Vector3> GeneratePoints(const Ref<Transform>& startTrans = nullptr, const Ref<Transform>& endTrans = nullptr);
    /// Authoring previews only; gives no list.
    List<Vector3> RefreshEditorLinePoints(float deltaT);

    /// Puts each point that has ground under it on the ground, in place; with `inverseTrans`, the points are in its
    /// space. The ray runs from a height of 1000 down for 2000 metres, whatever the point's own height.
    static void SetPathClosedHeightPosition(const List<Vector3>& path, const Ref<Transform>& inverseTrans);
    static void SetPathClosedHeightPosition(const List<Vector3>& path, int mask, const Ref<Transform>& inverseTrans);
    /// The ground under `pos`; false, with `pos` itself, where there is none.
    static bool GetClosedHeightPosition(Vector3 pos, Out<Vector3> closedPos);
    static bool GetClosedHeightPosition(Vector3 pos, int mask, Out<Vector3> closedPos);
    static bool GetClosedHeightPosXYZ(float x, float y, float z, int mask, Out<float> ox, Out<float> oy, Out<float> oz);

protected:
    void OnDestroy() override;

private:
    Ref<Transform> _cacheStartTrans;
    Ref<Transform> _cacheEndTrans;
};

/// A curve from its own object to a target found by `findEndType`.
class CurveLinePointHandler : public CurvePointHandler {
public:
    enum class FindEndType {
        目标点 = 0, ///< target point: `targetPosition` in this object's space
        子节点 = 1, ///< the first child
        弟节点 = 2, ///< the next sibling
        兄节点 = 3, ///< the previous sibling
        父节点 = 4, ///< the parent
    };

    FindEndType findEndType = FindEndType::目标点;
    Vector3 targetPosition{0.0f, 0.0f, 1.0f};

    Ref<Transform> GetStartTransform() override;
    Ref<Transform> GetEndTransform() override;
    /// Only the target point has one.
    bool GetEndPosition(Out<Vector3> position) override;
    void SetEndPosition(Vector3 position) override;
};

/// A curve that chains the objects of one parent: from the previous sibling that is also a main point, or from the
/// parent, to its own object.
class CurveMainPointHandler : public CurvePointHandler {
public:
    enum class FindStartType {
        兄节点 = 0, ///< the previous main point among the siblings
        父节点 = 1, ///< the parent
    };

    /// An older authored flag: true turns into the parent as the start when the component wakes.
    bool parentAsStart = false;
    FindStartType findStartType = FindStartType::兄节点;

    /// True when it turned the older flag into the start type.
    bool HandleLegacyProperty();
    Ref<Transform> GetStartTransform() override;
    Ref<Transform> GetEndTransform() override;
    PROPERTY bool alwaysEnableGizmosPoint() const override;

protected:
    void Awake() override;
};
