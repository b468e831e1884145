/*
 * Works out where each control point lies along a path and when a rig gets there; `PathRigAnim`
 * needs these values before it plays, and the other functions read the path's lists.
 */
#include "host/cinematics/SplinePathExtension.h"

void SplinePathExtension::InitPoints(SplinePath& path) {
    const std::vector<Ref<SplinePoint>>& points = path.points.items();
    const float length = path.length();
    path.lifetime = 0.0f;
    for (size_t index = 0; index < points.size(); ++index)
        points[index]->pathPercentage =
            index > 0 ? path.ToLengthShare(static_cast<float>(index) / static_cast<float>(path.curveCount())) : 0.0f;

    // Samples overwrite the exact shares set above; point 0 keeps its 0, and a point that the
    // samples jump over keeps its exact share.
    int lastSampled = 0;
    for (float share = 0.0f; share <= 1.0f; share += 0.01f) {
        if (const int index = path.GetPointNumber(share); index > lastSampled) {
            points[index]->pathPercentage = share;
            lastSampled = index;
        }
    }

    const SplinePoint* before = nullptr;
    for (const Ref<SplinePoint>& point : points) {
        point->pathLength = length * point->pathPercentage;
        // Time is distance over the mean of both speeds: 30 units between speeds 10 and 20 take 2
        // s.
        point->lifetime = before ? before->lifetime + (point->pathLength - before->pathLength) /
                                                          ((point->speed + before->speed) / 2.0f)
                                 : 0.0f;
        before = point.get();
    }
}

float SplinePathExtension::GetPathFOVZY(SplinePath& path, float percentage) {
    return path.FovAt(percentage);
}

float SplinePathExtension::GetPathSpeedZY(SplinePath& path, float percentage) {
    return path.SpeedAt(percentage) * path.EaseAt(percentage);
}

float SplinePathExtension::GetPathEaseZY(SplinePath& path, float percentage) {
    return path.EaseAt(percentage);
}
