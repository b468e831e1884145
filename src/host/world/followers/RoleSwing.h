#pragma once

#include "engine/scene/Behaviour.h"

/// Sways an ocean-riding character about the up axis, between `m_center` ± `m_range` degrees, holding at each end.
/// The scripts step it with `OnOceanUpdate`.
class RoleSwing : public Behaviour {
public:
    /// Degrees.
    float m_center = 0.0f;
    float m_range = 0.0f;
    /// Seconds at each end, spread by up to `m_holdRandom` percent either way.
    float m_holdTime = 3.0f;
    int m_holdRandom = 0;
    /// Carried for the scripts; the sway does not read them.
    int m_startRange = 3;
    float m_minSpeed = 3.0f;
    /// Degrees a second, and degrees a second squared.
    float m_maxSpeed = 5.0f;
    float m_addSpeed = 5.0f;
    float m_upScale = 0.5f;

    static Ref<RoleSwing> GetRoleSwing(Transform& trans);

    /// The child "Role" turns toward `tar` at each step.
    void OnOceanInit(const Ref<Transform>& tar);
    void OnOceanUpdate(float deltaTime);

private:
    void StartHold();

    Ref<Transform> m_tar;
    Ref<Transform> m_role;
    bool m_holding = false;
    float m_time = 0.0f;
    float m_tempHoldTime = 2.0f;
    float m_curSpeed = 1.0f;
    float m_fx = 1.0f;
    float m_y = 0.0f;
};

/// Hides the two spray effects of an ocean-riding character.
class OceanShuihua : public Behaviour {
public:
    Ref<SceneObject> m_sh_1;
    Ref<SceneObject> m_sh_2;

    void Hide_sh();
};
