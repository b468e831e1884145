/*
 * Casts one ray into the caller's buffer and scans for the smallest distance, so the result does
 * not depend on the order of the hits.
 */
#include "host/cameras/internal/ObstacleRay.h"

namespace cameras {

std::optional<float> NearestObstacle(Vector3 focus, Vector3 camera, float length, int mask,
                                     const Array<RaycastHit>& hits) {
    const int count = Physics::RaycastNonAlloc(focus, camera - focus, hits, length, mask);
    if (count <= 0)
        return std::nullopt;
    const std::vector<RaycastHit>& found = hits.items();
    size_t nearest = 0;
    // Stops at `count`, as later entries were not written by this cast.
    for (size_t index = 1; index < static_cast<size_t>(count); ++index)
        if (found[index].distance < found[nearest].distance)
            nearest = index;
    return Vector3::Distance(found[nearest].point, focus);
}

} // namespace cameras
