#pragma once

#include "host/world/land/Land.h"

/// Moves its object along z and eases it onto the ground of the `LandMap`.
class LandObj : public Behaviour {
public:
    /// Carried for scripts.
    Ref<Land> land;
    /// A gap of this many metres closes at once; a smaller one by its share of this.
    float threshold = 1.0f;
    /// Metres a second.
    float speed = 10.0f;

protected:
    void Update() override;
};
