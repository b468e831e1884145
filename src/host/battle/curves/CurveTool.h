#pragma once

#include "core/Collections.h"
#include "engine/math/Vector3.h"

/// Smooth chains of cubic Bezier segments through a list of points. Parameter steps below 0.001 count as 0.001.
class CurveTool : public RefCounted {
public:
    CurveTool();

    /// Two control points for each point: element 2i comes before point i, and element 2i + 1 after it.
    /// `shrinkScale` draws them toward their point: 0 gives a smooth chain, 1 a polyline.
    static Array<Vector3> GetOpenCurveControlPoints(const List<Vector3>& originPoints, float shrinkScale);
    static Array<Vector3> GetCloseCurveControlPoints(const List<Vector3>& originPoints, float shrinkScale);

    /// `t` is not clamped.
    static Vector3 SampleBezier3(float t, Vector3 point0, Vector3 point1, Vector3 point2, Vector3 point3);
    /// The derivative, not normalised.
    static Vector3 GetTangent(float t, Vector3 point0, Vector3 point1, Vector3 point2, Vector3 point3);
    /// Measured along samples `deltaT` apart, which reach the end only when a step lands on it.
    static float GetBezier3Distance(Vector3 controlPoint0, Vector3 controlPoint1, Vector3 controlPoint2,
                                    Vector3 controlPoint3, float deltaT);

    /// Both refill `curvePoints` with samples of the chain, none for fewer than two points, and give their length.
    static float CreateOpenCurve(const List<Vector3>& originPoints, const List<Vector3>& curvePoints,
                                 int perPointsCount, float shrinkScale);
    static float CreateCloseCurve(const List<Vector3>& originPoints, const List<Vector3>& curvePoints, float deltaU,
                                  float shrinkScale);
};
