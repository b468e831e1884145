#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/Quaternion.h"

namespace physics {

/// Metres. What lies further out, or is larger, takes no part in physics.
inline constexpr float kWorldLimit = 1e7f;

/// False for NaN too.
inline bool WithinWorld(Vector3 value) {
    return std::fabs(value.x) <= kWorldLimit && std::fabs(value.y) <= kWorldLimit && std::fabs(value.z) <= kWorldLimit;
}

inline btVector3 ToBullet(Vector3 value) {
    return {value.x, value.y, value.z};
}

inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

inline btTransform PoseAt(const btVector3& position) {
    return btTransform(btMatrix3x3::getIdentity(), position);
}

inline Vector3 ToVector(const btVector3& value) {
    return {static_cast<float>(value.x()), static_cast<float>(value.y()), static_cast<float>(value.z())};
}

inline Quaternion ToQuaternion(const btQuaternion& value) {
    const Vector3 axis = ToVector({value.x(), value.y(), value.z()});
    return {axis.x, axis.y, axis.z, static_cast<float>(value.w())};
}

} // namespace physics
