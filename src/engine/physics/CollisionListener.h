#pragma once

#include "core/Markers.h"

class SceneObject;

/// A second base for a behaviour that wants to hear when its object, a rigid body or a solid collider, begins to
/// touch another. Reports come after each physics step, to both sides.
class NATIVE_ONLY CollisionListener {
public:
    virtual void OnCollisionEnter(SceneObject& other) = 0;

protected:
    ~CollisionListener() = default;
};
