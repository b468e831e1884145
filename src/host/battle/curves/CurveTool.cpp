/*
 * Works out control points, samples and lengths for chains of cubic segments, keeping no state
 * between calls. `CreateOpenCurve` and `CreateCloseCurve` take their segments from
 * `curves::SegmentsThrough`, sample them into the caller's list and measure the result. Lengths
 * are sums of straight chords between samples, so finer steps follow the curve more closely.
 */
#include "host/battle/curves/CurveTool.h"

#include "host/battle/curves/internal/Chains.h"

using math::CubicBezier;

namespace {

/// Moves the line between the midpoints on either side of each point so that its middle falls on the point.
Array<Vector3> ControlPoints(const std::vector<Vector3>& points, bool closed, float shrinkScale) {
    std::vector<Vector3> controls;
    for (size_t index = 0; index < points.size(); ++index) {
        const Vector3 point = points[index];
        // A closed chain wraps round to the other end of the list. At the ends of an open one the
        // point stands in for its missing neighbour, so the points 0 and 4 on a line give the
        // first point the controls -1 and 1 at a shrink of 0.
        const Vector3 previous = index > 0 ? points[index - 1] : closed ? points.back() : point;
        const Vector3 next = index + 1 < points.size() ? points[index + 1] : closed ? points.front() : point;
        const Vector3 before = (previous + point) / 2.0f;
        const Vector3 after = (point + next) / 2.0f;
        // For (0, 0), (2, 2), (4, 0), the midpoints around the middle point are (1, 1) and (3, 1),
        // and their middle is (2, 1). The offset (0, 1) lifts them to (1, 2) and (3, 2), in line
        // with the point, which keeps the joint smooth. A shrink of 0.5 then gives (1.5, 2) and
        // (2.5, 2).
        const Vector3 offset = point - (before + after) / 2.0f;
        controls.push_back(Vector3::Lerp(before + offset, point, shrinkScale));
        controls.push_back(Vector3::Lerp(after + offset, point, shrinkScale));
    }
    return Array<Vector3>(std::move(controls));
}

float PolylineLength(const std::vector<Vector3>& points) {
    float length = 0.0f;
    for (size_t index = 1; index < points.size(); ++index)
        length += Vector3::Distance(points[index - 1], points[index]);
    return length;
}

} // namespace

CurveTool::CurveTool() {}

Array<Vector3> CurveTool::GetOpenCurveControlPoints(const List<Vector3>& originPoints, float shrinkScale) {
    return ControlPoints(originPoints.items(), false, shrinkScale);
}

Array<Vector3> CurveTool::GetCloseCurveControlPoints(const List<Vector3>& originPoints, float shrinkScale) {
    return ControlPoints(originPoints.items(), true, shrinkScale);
}

Vector3 CurveTool::SampleBezier3(float t, Vector3 point0, Vector3 point1, Vector3 point2, Vector3 point3) {
    return CubicBezier{point0, point1, point2, point3}.Point(t);
}

Vector3 CurveTool::GetTangent(float t, Vector3 point0, Vector3 point1, Vector3 point2, Vector3 point3) {
    return CubicBezier{point0, point1, point2, point3}.Tangent(t);
}

float CurveTool::GetBezier3Distance(Vector3 controlPoint0, Vector3 controlPoint1, Vector3 controlPoint2,
                                    Vector3 controlPoint3, float deltaT) {
    std::vector<Vector3> samples;
    curves::AppendSamples({controlPoint0, controlPoint1, controlPoint2, controlPoint3}, deltaT, samples);
    return PolylineLength(samples);
}

float CurveTool::CreateOpenCurve(const List<Vector3>& originPoints, const List<Vector3>& curvePoints,
                                 int perPointsCount, float shrinkScale) {
    // Cleared before the checks, so that a refused call leaves no earlier curve behind.
    curvePoints.Clear();
    if (originPoints.Count() < 2 || perPointsCount < 2)
        return 0.0f;
    const std::vector<CubicBezier> segments = curves::SegmentsThrough(originPoints, false, shrinkScale);
    std::vector<Vector3>& samples = curvePoints.items();
    samples.reserve(IndexedCollection::CheckSize(std::ssize(segments) * perPointsCount + 1));
    for (const CubicBezier& segment : segments) {
        // Each segment stops one step short of its end, which is the next one's first sample; only
        // the last adds its own. Two segments at 10 samples give 21. The address comparison needs
        // the loop to bind by reference.
        const int count = &segment == &segments.back() ? perPointsCount + 1 : perPointsCount;
        for (int sample = 0; sample < count; ++sample)
            samples.push_back(segment.Point(static_cast<float>(sample) / static_cast<float>(perPointsCount)));
    }
    return PolylineLength(samples);
}

float CurveTool::CreateCloseCurve(const List<Vector3>& originPoints, const List<Vector3>& curvePoints, float deltaU,
                                  float shrinkScale) {
    curvePoints.Clear();
    if (originPoints.Count() < 2)
        return 0.0f;
    for (const CubicBezier& segment : curves::SegmentsThrough(originPoints, true, shrinkScale)) {
        // When a step lands on a segment's end, the junction is stored twice, which adds nothing
        // to the length.
        curves::AppendSamples(segment, deltaU, curvePoints.items());
        IndexedCollection::CheckSize(curvePoints.Count());
    }
    return PolylineLength(curvePoints.items());
}
