#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Morvane::Citadel {

/// A flower bed after `ParterreTrans` prepared it.
class ParterreData : public RefCounted {
public:
    ParterreData(const std::string& parterreId, const Ref<Transform>& trans);

    std::string parterreId;
    Ref<Transform> trans;
};

/// On the parent of the flower beds, the children named "HuaTai...".
class ParterreTrans : public Behaviour {
public:
    /// The number of the first bed.
    int startIndex = 1;
    READONLY List<Ref<ParterreData>> ParterreDatas = nullptr;

    /// Numbers the beds, gives their meshes pick boxes and each bed the children "triggerArea", "handle" and
    /// "plant", and drops its "collider" and "trigger". A bed whose name is shorter than seven characters stops it
    /// with an error; the beds before it stay prepared.
    void UpdateParterre();
};

} // namespace Morvane::Citadel
