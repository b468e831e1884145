#pragma once

#include "engine/scene/Behaviour.h"

/// Keeps its scene object across scene loads.
class DontDestryObj : public Behaviour {
protected:
    void Awake() override;
};
