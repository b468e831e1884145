/*
 * Moves a slot up and down between two local heights, which the constructor derives from the base
 * height and `SetOffset` shifts; `OnUpdate` turns the direction once a height has been passed.
 */
#include "host/battle/formation/GroupTransNode.h"

GroupTransNode::GroupTransNode(const Ref<Transform>& t, Vector3 pos, Vector3 h, bool upFst) {
    if (t)
        t->set_localPosition(pos);
    // Returning here leaves `trans` empty, which makes `OnUpdate` do nothing for this slot.
    if (h.x == 0.0f && h.y == 0.0f)
        return;
    trans = t;
    // A base height of 1 with a rise of 0.5 and a drop of 0.25 hovers between 0.75 and 1.5.
    m_min = m_mind = pos.y - h.y;
    m_max = m_maxd = pos.y + h.x;
    m_speed = h.z;
    m_up = upFst;
}

void GroupTransNode::OnUpdate(float deltaTime) {
    if (!trans)
        return;
    Vector3 position = trans->localPosition();
    if (m_up) {
        if (position.y > m_max) {
            m_up = false;
            position.y -= m_speed * deltaTime;
        } else {
            position.y += m_speed * deltaTime;
        }
    } else if (position.y < m_min) {
        m_up = true;
        position.y += m_speed * deltaTime;
    } else {
        position.y -= m_speed * deltaTime;
    }
    m_temp = position;
    trans->set_localPosition(position);
}

void GroupTransNode::SetOffset(Vector3 a) {
    if (trans)
        trans->set_localPosition(a);
    // Counted from the heights kept by the constructor, so repeated calls do not add up.
    m_min = a.y + m_mind;
    m_max = a.y + m_maxd;
}
