/*
 * Turns a start, an end and authored control points into points in a frame placed at the start,
 * and drops points onto the ground with vertical rays. `GeneratePoints` first refreshes the cached
 * transforms, asking the derived class for those not given, and falls back on `GetEndPosition`
 * when no end transform is found. `CurveLinePointHandler` starts at its own object and looks for
 * an end, while `CurveMainPointHandler` ends at its own object and looks for a start.
 */
#include "host/battle/curves/CurvePointHandler.h"

#include "engine/math/Matrix4x4.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kRayTop = 1000.0f;
constexpr float kRayLength = 2000.0f;

/// The sibling `step` places from this one, or absent.
Ref<Transform> Sibling(const Transform& own, int step) {
    const Ref<Transform> parent = own.parent();
    if (!parent)
        return nullptr;
    const int index = own.GetSiblingIndex() + step;
    // `GetChild` gives a reference, which cannot stand for an absent child, so the range is tested
    // first: a step of -1 from index 0 gives null.
    return index >= 0 && index < parent->childCount() ? Ref<Transform>(&parent->GetChild(index)) : nullptr;
}

} // namespace

Ref<Transform> CurvePointHandler::cacheStartTrans() const {
    return _cacheStartTrans;
}

Ref<Transform> CurvePointHandler::cacheEndTrans() const {
    return _cacheEndTrans;
}

bool CurvePointHandler::alwaysEnableGizmosPoint() const {
    return false;
}

void CurvePointHandler::Reset() {
    // Only an empty list is filled, so authored points survive.
    if (controlPointList.Count() == 0)
        controlPointList.Add({0.0f, 0.3f, 0.5f});
}

bool CurvePointHandler::GetEndPosition(Out<Vector3> position) {
    position = Vector3::zero;
    return false;
}

void CurvePointHandler::SetEndPosition(Vector3 position) {
    const Ref<Transform> end = GetEndTransform();
    if (end)
        end->set_position(position);
}

bool CurvePointHandler::GetValidEndPosition(const Ref<Transform>& endTrans, Out<Vector3> endPosition) {
    if (endTrans) {
        endPosition = endTrans->position();
        return true;
    }
    return GetEndPosition(endPosition);
}

void CurvePointHandler::RefreshStartEndTransforms(const Ref<Transform>& startTrans, const Ref<Transform>& endTrans) {
    // Both caches are overwritten on each call, so a transform passed in once does not carry over
    // to a later call without it.
    _cacheStartTrans = startTrans ? startTrans : GetStartTransform();
    _cacheEndTrans = endTrans ? endTrans : GetEndTransform();
}

List<Vector3> CurvePointHandler::GeneratePoints(const Ref<Transform>& startTrans, const Ref<Transform>& endTrans) {
    RefreshStartEndTransforms(startTrans, endTrans);
    List<Vector3> points;
    points.items().reserve(static_cast<size_t>(controlPointList.Count()) + 2);
    Vector3 end;
    if (!_cacheStartTrans || !GetValidEndPosition(_cacheEndTrans, end))
        return points;
    const Vector3 start = _cacheStartTrans->position();
    const Matrix4x4 frame =
        Matrix4x4::TRS(start, Quaternion::LookRotation(end - start, Vector3::up), _cacheStartTrans->localScale());
    // Going through the inverse divides by the start's scale, so `distance` is in the frame's
    // units. With the end 10 away and a uniform scale of 2, `far` is (0, 0, 5) and the control
    // point (0, 0.3, 0.5) becomes (0, 1.5, 2.5). The frame's matrix doubles that again: 3 up and 5
    // along, halfway to the end.
    const Vector3 far = frame.inverse().MultiplyPoint(end);
    const float distance = far.magnitude();
    points.Add(Vector3::zero);
    for (const Vector3 control : std::vector(controlPointList.items()))
        points.Add(control * distance);
    points.Add(far);
    return points;
}

List<Vector3> CurvePointHandler::RefreshEditorLinePoints(float) {
    return nullptr;
}

void CurvePointHandler::OnDestroy() {
    onRefreshPoints = nullptr;
}

void CurvePointHandler::SetPathClosedHeightPosition(const List<Vector3>& path, const Ref<Transform>& inverseTrans) {
    SetPathClosedHeightPosition(path, heightColliderMask, inverseTrans);
}

void CurvePointHandler::SetPathClosedHeightPosition(const List<Vector3>& path, int mask,
                                                    const Ref<Transform>& inverseTrans) {
    for (int index = 0; index < path.Count(); ++index) {
        // The ray works in world space, so a local point is taken there first and its ground point
        // brought back. A point without ground keeps its old value.
        const Vector3 point = inverseTrans ? inverseTrans->TransformPoint(path[index]) : path[index];
        Vector3 ground;
        if (GetClosedHeightPosition(point, mask, ground))
            path[index] = inverseTrans ? inverseTrans->InverseTransformPoint(ground) : ground;
    }
}

bool CurvePointHandler::GetClosedHeightPosition(Vector3 pos, Out<Vector3> closedPos) {
    return GetClosedHeightPosition(pos, heightColliderMask, closedPos);
}

bool CurvePointHandler::GetClosedHeightPosition(Vector3 pos, int mask, Out<Vector3> closedPos) {
    // Set before the ray, so that a miss still hands back the input.
    closedPos = pos;
    RaycastHit hit;
    // The height of `pos` plays no part: the ray covers 1000 down to -1000 and stops at the first
    // surface in `mask`. A point at height 5 beneath a bridge at 20 therefore lands on the bridge,
    // if that is in the mask.
    if (!Physics::Raycast({pos.x, kRayTop, pos.z}, Vector3::down, hit, kRayLength, mask))
        return false;
    closedPos = hit.point;
    return true;
}

bool CurvePointHandler::GetClosedHeightPosXYZ(float x, float y, float z, int mask, Out<float> ox, Out<float> oy,
                                              Out<float> oz) {
    Vector3 ground;
    // `ground` is filled on a miss too, so the three outputs then repeat the input.
    const bool found = GetClosedHeightPosition({x, y, z}, mask, ground);
    ox = ground.x;
    oy = ground.y;
    oz = ground.z;
    return found;
}

Ref<Transform> CurveLinePointHandler::GetStartTransform() {
    return &transform();
}

Ref<Transform> CurveLinePointHandler::GetEndTransform() {
    switch (findEndType) {
    case FindEndType::子节点:
        return transform().childCount() > 0 ? Ref<Transform>(&transform().GetChild(0)) : nullptr;
    case FindEndType::弟节点:
        return Sibling(transform(), 1);
    case FindEndType::兄节点:
        return Sibling(transform(), -1);
    case FindEndType::父节点:
        return transform().parent();
    // The target point ends up here: without a transform, `GetValidEndPosition` goes on to
    // `GetEndPosition`, which works it out.
    default:
        return nullptr;
    }
}

bool CurveLinePointHandler::GetEndPosition(Out<Vector3> position) {
    if (findEndType != FindEndType::目标点)
        return CurvePointHandler::GetEndPosition(position);
    position = transform().TransformPoint(targetPosition);
    return true;
}

void CurveLinePointHandler::SetEndPosition(Vector3 position) {
    // Stored in the object's own space, the target moves, turns and scales with the object;
    // `GetEndPosition` applies the opposite conversion.
    if (findEndType == FindEndType::目标点)
        targetPosition = transform().InverseTransformPoint(position);
    else
        CurvePointHandler::SetEndPosition(position);
}

void CurveMainPointHandler::Awake() {
    HandleLegacyProperty();
}

bool CurveMainPointHandler::HandleLegacyProperty() {
    if (!parentAsStart)
        return false;
    // Clearing the flag makes the conversion happen once, so a second call leaves a start type
    // chosen since then alone.
    parentAsStart = false;
    findStartType = FindStartType::父节点;
    return true;
}

Ref<Transform> CurveMainPointHandler::GetStartTransform() {
    const Ref<Transform> parent = transform().parent();
    // Without a parent there are no siblings to search either, so both start types give null.
    if (findStartType == FindStartType::父节点 || !parent)
        return parent;
    // Runs backwards to find the nearest main point, passing over other siblings. The first main
    // point under a parent finds none, and `GeneratePoints` is then empty unless a start is passed
    // in.
    for (int index = transform().GetSiblingIndex() - 1; index >= 0; --index) {
        Transform& sibling = parent->GetChild(index);
        if (sibling.gameObject().GetComponent<CurveMainPointHandler>())
            return &sibling;
    }
    return nullptr;
}

Ref<Transform> CurveMainPointHandler::GetEndTransform() {
    // As the end is this object itself, the inherited `SetEndPosition` moves the object.
    return &transform();
}

bool CurveMainPointHandler::alwaysEnableGizmosPoint() const {
    return true;
}
