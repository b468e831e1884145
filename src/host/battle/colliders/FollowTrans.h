#pragma once

#include "engine/scene/Behaviour.h"

/// Keeps its object on another's world position, after each frame's updates.
class FollowTrans : public Behaviour {
public:
    Ref<Transform> ts;

    /// A new object under `paren` that follows `a`.
    static Ref<Transform> FollowOn(Transform& a, const Ref<Transform>& paren);

protected:
    void LateUpdate() override;
};
