/*
 * Lets points and markers find their own place by looking up the path on their object or above it
 * and searching its lists.
 */
#include "engine/camerapath/SplinePoints.h"

#include "engine/camerapath/SplinePath.h"

namespace {

Ref<SplinePath> PathOf(const Component& point) {
    return point.gameObject().GetComponentInParent<SplinePath>(true);
}

} // namespace

int SplinePoint::index() const {
    const Ref<SplinePath> path = PathOf(*this);
    return path ? path->points.IndexOf(const_cast<SplinePoint*>(this)) : -1;
}

float SplinePoint::percentage() const {
    const int place = index();
    // Point 2 of 5 gives 0.5 on an open path and 0.4 on a loop. Index 0 and -1 both give 0, and a
    // higher index means at least one curve to divide by.
    return place > 0 ? static_cast<float>(place) / static_cast<float>(PathOf(*this)->curveCount()) : 0.0f;
}

int SplineMarker::index() const {
    const Ref<SplinePath> path = PathOf(*this);
    return path ? path->eventPoints.IndexOf(const_cast<SplineMarker*>(this)) : -1;
}

float SplineMarker::tempPer() {
    if (m_tempPer < 0.0f)
        m_tempPer = percent();
    return m_tempPer;
}
