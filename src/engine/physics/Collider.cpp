/*
 * Ties the physics proxy's life to the enabled state: enabling creates it and disabling destroys
 * it. In between, a changed setting only invalidates it, and `bounds` syncs it before reading its
 * box.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Proxy.h"

Collider::Collider() = default;
// Defined here, where `Proxy` is complete, as the `unique_ptr` needs that to delete it.
Collider::~Collider() = default;

Ref<Rigidbody> Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>(true);
}

Bounds Collider::bounds() const {
    if (m_proxy)
        m_proxy->Sync();
    if (!m_proxy || !m_proxy->isPlaced())
        return {transform().position(), Vector3::zero};
    return {physics::ToVector(m_proxy->box().Center()), physics::ToVector(m_proxy->box().Lengths())};
}

void Collider::OnEnable() {
    m_proxy = std::make_unique<physics::Proxy>(*this);
}

void Collider::OnDisable() {
    m_proxy.reset();
}

void Collider::Invalidate() {
    if (m_proxy)
        m_proxy->Invalidate();
}
