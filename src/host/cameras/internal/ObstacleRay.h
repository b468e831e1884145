#pragma once

#include <cmath>
#include <optional>

#include "engine/physics/Physics.h"

namespace cameras {

/// The distance from `focus` to the nearest of what a ray of `length` toward `camera` meets, writing its hits into
/// `hits`; nothing when it meets nothing. Only the hits that fit into the buffer are compared.
std::optional<float> NearestObstacle(Vector3 focus, Vector3 camera, float length, int mask,
                                     const Array<RaycastHit>& hits);

/// The camera's place at `distance` behind `focus` under `rotation`.
inline Vector3 Behind(Vector3 focus, Quaternion rotation, float distance) {
    return focus + rotation * Vector3::back * distance;
}

/// The remainder of a division, with the sign of `value`.
inline float Remainder(float value, float divisor) {
    return std::fmod(value, divisor);
}

} // namespace cameras
