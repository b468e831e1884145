/*
 * Keeps the four points of one cubic segment and leaves the mathematics to `CurveTool` and
 * `curves`. Length, share and cached samples are stored results, so whoever moves the points must
 * have them worked out again. The share comes from outside, because it depends on the other
 * segments too.
 */
#include "host/battle/curves/Bezier3Point.h"

#include "host/battle/curves/CurveTool.h"
#include "host/battle/curves/internal/Chains.h"

Bezier3Point::Bezier3Point(Vector3 point0, Vector3 point1, Vector3 point2, Vector3 point3) {
    SetControlPoint(point0, point1, point2, point3);
}

Array<Vector3> Bezier3Point::Points() const {
    return m_points;
}

float Bezier3Point::Distance() const {
    return m_distance;
}

float Bezier3Point::ScaleT() const {
    return m_scaleT;
}

List<Vector3> Bezier3Point::CachedCurvePosList() const {
    return m_cachedCurvePosList;
}

void Bezier3Point::SetControlPoint(Vector3 point0, Vector3 point1, Vector3 point2, Vector3 point3) {
    // Replaces all four elements at once; the fixed indices 0 to 3 used below rely on there being
    // exactly four.
    m_points.items() = {point0, point1, point2, point3};
}

void Bezier3Point::CalculateDistance(float deltaT) {
    m_distance = CurveTool::GetBezier3Distance(m_points[0], m_points[1], m_points[2], m_points[3], deltaT);
}

void Bezier3Point::SetScaleT(float scaleT) {
    m_scaleT = scaleT;
}

Vector3 Bezier3Point::Sample(float t) const {
    return CurveTool::SampleBezier3(t, m_points[0], m_points[1], m_points[2], m_points[3]);
}

Vector3 Bezier3Point::GetTangent(float t) const {
    return CurveTool::GetTangent(t, m_points[0], m_points[1], m_points[2], m_points[3]);
}

void Bezier3Point::UpdateCurvePosList(float deltaT) {
    // Samples are appended, so without this each update would add to the previous curve.
    m_cachedCurvePosList.Clear();
    curves::AppendSamples({m_points[0], m_points[1], m_points[2], m_points[3]}, deltaT, m_cachedCurvePosList.items());
}
