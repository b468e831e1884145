/*
 * Hands hits on to script functions: each object keeps the table, function and number from its
 * construction, and makes the call only while it still has both table and function.
 */
#include "host/battle/colliders/TriggCollider.h"

#include "host/battle/colliders/FightCollider.h"

TriggCollider::TriggCollider(const Ref<LuaTable>& sf, int idx, const Trigger& trig)
    : m_self(sf), m_trig(trig), m_idx(idx) {}

void TriggCollider::Excute(const Ref<FightCollider>& obj) {
    if (m_self && m_trig)
        m_trig(m_self, obj, m_idx);
}

// Letting go of both references ends the hold on the script's table; `m_idx` stays.
void TriggCollider::Release() {
    m_self = nullptr;
    m_trig = nullptr;
}

TriggCld::TriggCld(const Ref<LuaTable>& sf, int idx, const Trigger& trig) : m_self(sf), m_trig(trig), m_idx(idx) {}

void TriggCld::Excute(const Ref<FightCollider>& obj, const Ref<ColliderUnit>& unit) {
    if (m_self && m_trig)
        m_trig(m_self, obj, unit, m_idx);
}

void TriggCld::Release() {
    m_self = nullptr;
    m_trig = nullptr;
}
