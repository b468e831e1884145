#pragma once

#include "engine/scene/Behaviour.h"

/// A sphere, or a capsule along its object's up axis, that keeps cloth particles out while it is enabled.
class ClothCollider : public Behaviour {
public:
    /// Metres, scaled by the object's largest scale.
    float radius = 0.5f;
    /// The capsule's length from end to end along the local up axis, in metres; at most 2 * `radius` is a sphere.
    float height = 0.0f;
    /// In the object's space.
    Vector3 center;

    /// Moves a point that lies closer than `margin` to the surface out of it. True when it moved.
    bool PushOut(InOut<Vector3> point, float margin = 0.0f) const;
};
