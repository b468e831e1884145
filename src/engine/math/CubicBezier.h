#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace math {

/// One cubic segment, from `start` at t = 0 to `end` at t = 1. The parameter is not clamped.
struct CubicBezier {
    Vector3 start;
    Vector3 firstControl;
    Vector3 secondControl;
    Vector3 end;

    /// Travelled at an even speed.
    static CubicBezier Line(Vector3 start, Vector3 end);
    /// The segments from each point to the next: lines, or with `smooth` a Catmull-Rom spline. Needs a point at least;
    /// a single one gives a segment without a length.
    static std::vector<CubicBezier> Through(const std::vector<Vector3>& points, bool smooth, bool closed);

    Vector3 Point(float t) const;
    /// The derivative, not normalised.
    Vector3 Tangent(float t) const;
};

/// Segments in a row, measured so that they can be travelled at an even speed. The chain's parameter runs from 0 to
/// the number of segments; arguments beyond the ends are clamped.
class BezierChain {
public:
    /// Needs a segment and a subdivision at least.
    BezierChain(std::vector<CubicBezier> segments, int subdivisions);

    int segmentCount() const { return static_cast<int>(m_segments.size()); }
    float length() const { return m_distances.back(); }

    Vector3 Point(float parameter) const;
    Vector3 Tangent(float parameter) const;
    float ParameterAt(float distance) const;
    float DistanceAt(float parameter) const;

private:
    std::vector<CubicBezier> m_segments;
    int m_subdivisions;
    /// From the start to each subdivision's start, and to the end.
    std::vector<float> m_distances;
};

} // namespace math
