/*
 * Advances a yaw angle back and forth with limited acceleration and writes it to the parent of the
 * "Role" child, while that child faces the target. OnOceanInit supplies the two transforms;
 * without them the angle still advances but is not shown.
 */
#include "host/world/followers/RoleSwing.h"

#include "engine/math/Random.h"

Ref<RoleSwing> RoleSwing::GetRoleSwing(Transform& trans) {
    return trans.gameObject().GetComponent<RoleSwing>();
}

void RoleSwing::OnOceanInit(const Ref<Transform>& tar) {
    m_tar = tar;
    m_role = transform().Find("Role");
}

void RoleSwing::OnOceanUpdate(float deltaTime) {
    if (m_tar && m_role)
        m_role->set_forward(m_tar->position() - m_role->position());
    if (m_holding) {
        m_time += deltaTime;
        if (m_time <= m_tempHoldTime)
            return;
        m_holding = false;
    }
    m_curSpeed = Mathf::Clamp(m_curSpeed + m_fx * deltaTime * m_addSpeed, -m_maxSpeed, m_maxSpeed);
    m_y += m_curSpeed * deltaTime;
    if (m_y > m_center + m_range) {
        m_y = m_center + m_range;
        // The speed is kept through the hold, so it still points outward afterwards: from 5 at 5 a
        // second squared it takes one second to reach 0. Testing the direction keeps those clamped
        // frames from starting another hold.
        if (m_fx > 0.0f) {
            StartHold();
            m_fx = -1.0f;
        }
    } else if (m_y < m_center - m_range) {
        m_y = m_center - m_range;
        if (m_fx < 0.0f) {
            StartHold();
            m_fx = 1.0f;
        }
    }
    if (m_role && m_role->parent())
        m_role->parent()->set_localEulerAngles({0.0f, m_y, 0.0f});
}

void RoleSwing::StartHold() {
    m_time = 0.0f;
    m_holding = true;
    m_tempHoldTime = m_holdTime;
    // A hold of 3 seconds with 20 percent gives a spread of 0.6, so between 2.4 and 3.6 seconds.
    const float spread = m_holdTime * static_cast<float>(m_holdRandom) / 100.0f;
    if (spread > 0.0f)
        m_tempHoldTime = m_holdTime + Random::Range(-spread, spread);
}

void OceanShuihua::Hide_sh() {
    if (m_sh_1)
        m_sh_1->SetActive(false);
    if (m_sh_2)
        m_sh_2->SetActive(false);
}
