/*
 * Pushes a point out of a capsule: it finds the nearest point on the capsule's inner segment and
 * moves the point straight away from it until it is `reach` away.
 */
#include "engine/cloth/ClothCollider.h"

#include <algorithm>

bool ClothCollider::PushOut(InOut<Vector3> point, float margin) const {
    const Vector3 scale = transform().lossyScale();
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float reach = radius * largest + margin;
    // At scale 1, a radius of 0.5 and a height of 2 give 0.5 each way from the middle; a height of
    // 1 or less gives 0, a sphere.
    const float halfSegment = std::max(height * 0.5f - radius, 0.0f) * largest;
    const Vector3 middle = transform().TransformPoint(center);
    const Vector3 axis = transform().up();
    // The nearest point of the capsule's inner segment.
    const float along = std::clamp(Vector3::Dot(point - middle, axis), -halfSegment, halfSegment);
    const Vector3 nearest = middle + axis * along;
    const Vector3 away = point - nearest;
    const float distance = away.magnitude();
    if (distance >= reach)
        return false;
    // A point on the segment itself has no direction to leave by, so it goes up instead of
    // dividing by zero.
    const Vector3 direction = distance > 1e-6f ? away / distance : Vector3::up;
    point = nearest + direction * reach;
    return true;
}
