#pragma once

#include "engine/physics/Collider.h"

class Mesh;

// Centres and sizes are in the object's local space.

class BoxCollider : public Collider {
public:
    SERIALIZED PROPERTY Vector3 center() const { return m_center; }
    PROPERTY void set_center(Vector3 value) { Change(m_center, value); }
    SERIALIZED PROPERTY Vector3 size() const { return m_size; }
    PROPERTY void set_size(Vector3 value) { Change(m_size, value); }

protected:
    physics::Geometry Describe(Vector3 scale) const override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::one;
};

/// It stays round: the largest of the three scales applies.
class SphereCollider : public Collider {
public:
    SERIALIZED PROPERTY Vector3 center() const { return m_center; }
    PROPERTY void set_center(Vector3 value) { Change(m_center, value); }
    SERIALIZED PROPERTY float radius() const { return m_radius; }
    PROPERTY void set_radius(float value) { Change(m_radius, value); }

protected:
    physics::Geometry Describe(Vector3 scale) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    SERIALIZED PROPERTY Vector3 center() const { return m_center; }
    PROPERTY void set_center(Vector3 value) { Change(m_center, value); }
    SERIALIZED PROPERTY float radius() const { return m_radius; }
    PROPERTY void set_radius(float value) { Change(m_radius, value); }
    /// From tip to tip.
    SERIALIZED PROPERTY float height() const { return m_height; }
    PROPERTY void set_height(float value) { Change(m_height, value); }
    /// The long axis: 0 for x, 1 for y, 2 for z.
    SERIALIZED PROPERTY int direction() const { return m_direction; }
    PROPERTY void set_direction(int value);

protected:
    physics::Geometry Describe(Vector3 scale) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

/// The triangles of a mesh, which have no inside, or their convex hull. After changing the mesh, assign it again.
class MeshCollider : public Collider {
public:
    SERIALIZED PROPERTY Ref<Mesh> sharedMesh() const { return m_mesh; }
    PROPERTY void set_sharedMesh(const Ref<Mesh>& value) { Change(m_mesh, value); }
    /// Only a convex mesh moves with a rigid body or meets another mesh.
    SERIALIZED PROPERTY bool convex() const { return m_convex; }
    PROPERTY void set_convex(bool value) { Change(m_convex, value); }

protected:
    physics::Geometry Describe(Vector3 scale) const override;

private:
    Ref<Mesh> m_mesh;
    bool m_convex = false;
};
