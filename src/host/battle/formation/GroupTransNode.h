#pragma once

#include "engine/scene/Transform.h"

/// The hovering of one formation slot: up and down between two local heights at a steady speed. A slot without a
/// hover range is placed once and never moved.
class GroupTransNode : public RefCounted {
public:
    /// Places `t` at `pos`. `h` is (rise above the base height, drop below it, units a second).
    GroupTransNode(const Ref<Transform>& t, Vector3 pos, Vector3 h, bool upFst);

    /// Empty for a slot that does not hover.
    Ref<Transform> trans;
    /// The present turning heights, local.
    float m_min = 0.0f;
    float m_max = 0.0f;
    float m_speed = 1.0f;

    /// One step; the turn is decided before it, so a slot may pass a turning height by up to one step.
    void OnUpdate(float deltaTime);
    /// Moves the slot to `a` and the turning heights with it.
    void SetOffset(Vector3 a);

private:
    float m_mind = 0.0f;
    float m_maxd = 0.0f;
    bool m_up = false;
    Vector3 m_temp;
};
