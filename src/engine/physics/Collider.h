#pragma once

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/scene/Behaviour.h"

class Rigidbody;

namespace physics {
class Proxy;
struct Geometry;
} // namespace physics

/// A shape in the physics world, for as long as it is enabled and its object is active. It follows its transform.
class Collider : public Behaviour {
public:
    ~Collider() override;

    /// A trigger blocks nothing and reports what overlaps it; see `TriggerListener`.
    SERIALIZED PROPERTY bool isTrigger() const { return m_isTrigger; }
    PROPERTY void set_isTrigger(bool value) { Change(m_isTrigger, value); }
    /// The rigid body on the object or on its nearest ancestor that has one.
    PROPERTY Ref<Rigidbody> attachedRigidbody() const;
    /// In world space; without extent while the collider is out of the world.
    PROPERTY Bounds bounds() const;

protected:
    Collider();

    /// The shape at the given world scale.
    virtual physics::Geometry Describe(Vector3 scale) const = 0;

    /// Stores a setting that the shape depends on.
    template <class T>
    void Change(T& setting, const T& value) {
        setting = value;
        Invalidate();
    }

    void OnEnable() override;
    void OnDisable() override;

    physics::Proxy* proxy() const { return m_proxy.get(); }

private:
    friend class physics::Proxy;

    void Invalidate();

    std::unique_ptr<physics::Proxy> m_proxy;
    bool m_isTrigger = false;
};
