#pragma once

#include "engine/scene/Behaviour.h"

/// Turns its object toward a target in the horizontal plane, easing by `damp` per second.
class LookRotationTarget : public Behaviour {
public:
    Ref<Transform> targetTrans;
    /// Per second: the share of the remaining turn taken each frame is frame time times this, at most 1.
    float damp = 5.0f;

    /// None stops the turning.
    void SetLook(const Ref<Transform>& target);

protected:
    void Update() override;
};
