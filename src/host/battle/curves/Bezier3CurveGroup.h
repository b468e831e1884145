#pragma once

#include "host/battle/curves/Bezier3Point.h"

/// A smooth chain through a list of points. Its parameter runs from 0 to 1, spread over the segments by their
/// lengths, so they must be measured first: with `initDistance`, or by `CalculateDistance`.
class Bezier3CurveGroup : public RefCounted {
public:
    Bezier3CurveGroup();
    Bezier3CurveGroup(const List<Vector3>& originalPoints, bool isCloseCurve, float extraPointScale, bool initDistance,
                      float distanceDeltaT);

    static Ref<Bezier3CurveGroup> CreateBezier3CurveGroup(const List<Vector3>& originalPoints, bool isCloseCurve,
                                                          float extraPointScale, bool initDistance,
                                                          float distanceDeltaT);

    /// The caller's own list: changes to it show when the segments are next built.
    PROPERTY List<Vector3> OriginalPoints() const;
    PROPERTY List<Ref<Bezier3Point>> Bezier3Points() const;
    PROPERTY float AllDistance() const;
    /// The shrink factor of the control points; see `CurveTool`.
    PROPERTY float ExtraPointScale() const;
    PROPERTY bool IsCloseCurve() const;

    /// Builds the segments, in the objects that are there already. Throws `ArgumentError` for fewer than two points.
    void SetOriginalPoints(const List<Vector3>& originalPoints, bool initDistance, float distanceDeltaT);
    /// Both build the segments again when the value changes.
    void SetExtraPointScale(float extraPointScale, bool initDistance, float distanceDeltaT);
    void ChangeCloseState(bool isCloseCurve, bool initDistance, float distanceDeltaT);
    void CalculateDistance(float deltaT);

    /// The segment that holds `t`, and the parameter within it. A junction belongs to the earlier segment.
    Ref<Bezier3Point> GetBezierPoint(float t, Out<float> pointT) const;
    Vector3 Sample(float t) const;
    /// The segment's own derivative.
    Vector3 GetTangent(float t) const;
    /// The chord over about `delta` units of length from `startScale`, always pointing forward along the chain.
    Vector3 GetDirectionByDeltaPos(float startScale, float delta) const;

private:
    void Rebuild(bool initDistance, float distanceDeltaT);

    List<Vector3> m_originalPoints;
    List<Ref<Bezier3Point>> m_bezier3Points;
    float m_allDistance = 0.0f;
    float m_extraPointScale = 0.5f;
    bool m_isCloseCurve = false;
};
