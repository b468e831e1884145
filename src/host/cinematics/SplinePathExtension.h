#pragma once

#include "engine/camerapath/SplinePath.h"

/// What the path players add to a path.
class SplinePathExtension {
public:
    /// Fills `pathPercentage`, `pathLength` and `lifetime` of the control points. A point's percentage is that of the
    /// first sample, in steps of 0.01, that falls into its curve; it is exact for a point that has no such sample.
    EXTENSION static void InitPoints(SplinePath& path);

    /// The path's lists at a share of its curves. The speed includes the ease.
    EXTENSION static float GetPathFOVZY(SplinePath& path, float percentage);
    EXTENSION static float GetPathSpeedZY(SplinePath& path, float percentage);
    EXTENSION static float GetPathEaseZY(SplinePath& path, float percentage);
};
