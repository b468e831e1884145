#pragma once

#include "engine/scene/Behaviour.h"

/// Destroys its object after `time` scaled seconds.
class AutoDestroy : public Behaviour {
public:
    float time = 1.0f;
    float _elapsedTime = 0.0f;

protected:
    void Update() override;
};
