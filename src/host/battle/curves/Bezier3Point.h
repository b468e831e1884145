#pragma once

#include "core/Collections.h"
#include "engine/math/Vector3.h"

/// One cubic segment of a `Bezier3CurveGroup`.
class Bezier3Point : public RefCounted {
public:
    Bezier3Point(Vector3 point0, Vector3 point1, Vector3 point2, Vector3 point3);

    /// The start, the two control points and the end.
    PROPERTY Array<Vector3> Points() const;
    /// As last measured.
    PROPERTY float Distance() const;
    /// Its share of the group's length.
    PROPERTY float ScaleT() const;
    /// As `UpdateCurvePosList` last filled it.
    PROPERTY List<Vector3> CachedCurvePosList() const;

    /// Leaves the length, the share and the cached samples as they are.
    void SetControlPoint(Vector3 point0, Vector3 point1, Vector3 point2, Vector3 point3);
    void CalculateDistance(float deltaT);
    void SetScaleT(float scaleT);
    Vector3 Sample(float t) const;
    Vector3 GetTangent(float t) const;
    void UpdateCurvePosList(float deltaT);

private:
    Array<Vector3> m_points = Array<Vector3>::OfLength(4);
    float m_distance = 0.0f;
    float m_scaleT = 0.0f;
    List<Vector3> m_cachedCurvePosList;
};
