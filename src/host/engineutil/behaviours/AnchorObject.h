#pragma once

#include "engine/scene/Behaviour.h"

/// Jumps to the anchor's x and z, at height 0, whenever it is farther from the anchor than `range`.
class AnchorObject : public Behaviour {
public:
    Ref<Transform> anchor;
    /// Metres.
    float range = 16.0f;

protected:
    void Update() override;
};
