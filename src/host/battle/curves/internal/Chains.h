#pragma once

#include "core/Collections.h"
#include "engine/math/CubicBezier.h"

namespace curves {

/// The segments through two points or more, with the control points of `CurveTool`.
std::vector<math::CubicBezier> SegmentsThrough(const List<Vector3>& points, bool closed, float shrinkScale);

/// Appends the samples at 0, `deltaT`, 2 `deltaT` and so on, as far as 1.
void AppendSamples(const math::CubicBezier& segment, float deltaT, std::vector<Vector3>& samples);

} // namespace curves
