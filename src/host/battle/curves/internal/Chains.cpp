/*
 * Builds a chain of cubic Bezier segments through a list of points, and samples a segment at even
 * steps of its parameter.
 */
#include "host/battle/curves/internal/Chains.h"

#include "host/battle/curves/CurveTool.h"

namespace curves {

std::vector<math::CubicBezier> SegmentsThrough(const List<Vector3>& points, bool closed, float shrinkScale) {
    const Array<Vector3> controls = closed ? CurveTool::GetCloseCurveControlPoints(points, shrinkScale)
                                           : CurveTool::GetOpenCurveControlPoints(points, shrinkScale);
    const int count = points.Count();
    std::vector<math::CubicBezier> segments;
    for (int index = 0; index < (closed ? count : count - 1); ++index) {
        // Four points give four segments when closed, the last running from point 3 back to point
        // 0, and three when open.
        const int next = (index + 1) % count;
        // Point i has two control points: 2i leads into it and 2i + 1 leads out of it.
        segments.push_back({points[index], controls[2 * index + 1], controls[2 * next], points[next]});
    }
    return segments;
}

void AppendSamples(const math::CubicBezier& segment, float deltaT, std::vector<Vector3>& samples) {
    constexpr float kSmallestStep = 0.001f;
    // A zero or negative `deltaT` would keep the loop below from ending.
    const float step = deltaT > kSmallestStep ? deltaT : kSmallestStep;
    for (float t = 0.0f; t <= 1.0f; t += step)
        samples.push_back(segment.Point(t));
}

} // namespace curves
