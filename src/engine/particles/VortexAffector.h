#pragma once

#include "engine/scene/Behaviour.h"

/// Swirls the particles of the system on its object about an axis through the object: each particle is pushed
/// round the axis, at right angles to it and to its distance from it.
class VortexAffector : public Behaviour {
public:
    /// Metres a second squared along the swirl; negative turns the other way.
    float force = 1.0f;
    /// In the object's space.
    Vector3 axis = Vector3::up;
};
