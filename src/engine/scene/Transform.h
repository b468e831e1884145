#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"

enum class Space { World, Self };

/// Position, rotation and scale of a scene object, and its place in the hierarchy. World values are worked out
/// when they are read, so moving an object costs the same whatever hangs below it.
class Transform final : public Component {
public:
    /// Hierarchies are walked recursively, so their depth is limited.
    static constexpr int MaxDepth = 512;

    SERIALIZED PROPERTY Vector3 localPosition() const { return m_localPosition; }
    PROPERTY void set_localPosition(Vector3 value) {
        m_localPosition = value;
        Touch();
    }
    /// Normalised when set; all zero gives the identity.
    SERIALIZED PROPERTY Quaternion localRotation() const { return m_localRotation; }
    PROPERTY void set_localRotation(Quaternion value);
    SERIALIZED PROPERTY Vector3 localScale() const { return m_localScale; }
    PROPERTY void set_localScale(Vector3 value);
    PROPERTY Vector3 localEulerAngles() const;
    PROPERTY void set_localEulerAngles(Vector3 value);

    PROPERTY Vector3 position() const;
    PROPERTY void set_position(Vector3 value);
    PROPERTY Quaternion rotation() const;
    PROPERTY void set_rotation(Quaternion value);
    PROPERTY Vector3 eulerAngles() const;
    PROPERTY void set_eulerAngles(Vector3 value);
    PROPERTY Vector3 lossyScale() const;
    PROPERTY Vector3 forward() const;
    PROPERTY void set_forward(Vector3 value);
    PROPERTY Vector3 right() const;
    PROPERTY void set_right(Vector3 value);
    PROPERTY Vector3 up() const;
    PROPERTY void set_up(Vector3 value);
    PROPERTY const Matrix4x4& localToWorldMatrix() const;
    PROPERTY Matrix4x4 worldToLocalMatrix() const;

    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up);

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    /// Along an axis of scale 0 the inverse conversions give 0.
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    PROPERTY Ref<Transform> parent() const { return m_parent; }
    PROPERTY void set_parent(const Ref<Transform>& value) { SetParent(value); }
    PROPERTY Transform& root();
    PROPERTY int childCount() const { return static_cast<int>(m_children.size()); }

    /// Throws `ArgumentError` for a parent that is this transform or lies below it.
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    Transform& GetChild(int index) const;
    /// A child by name, or a descendant by a path with "/".
    Ref<Transform> Find(std::string_view path) const;
    /// True for the transform itself too.
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    /// An index out of range means last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void DetachChildren();

    /// For walks that call no script and change no hierarchy.
    NATIVE_ONLY const std::vector<Transform*>& children() const { return m_children; }
    /// Changes whenever the world matrix may have: compare it to tell whether the transform moved.
    NATIVE_ONLY uint64_t worldVersion() const {
        // Nothing has changed since the last look: the common case of a query asked many times a frame.
        if (m_checkedAt != s_clock)
            UpdateWorld();
        return m_worldVersion;
    }
    /// Changes whenever any transform does.
    NATIVE_ONLY static uint64_t changeCount() { return s_clock; }
    /// The value of `changeCount` at the last change to this transform's own position, rotation or scale.
    NATIVE_ONLY uint64_t localChangeCount() const { return m_changedAt; }

protected:
    void OnDestroying() override;

private:
    friend class Scene;
    friend class SceneObject;

    Transform() = default;

    void Touch() { m_changedAt = ++s_clock; }
    void UpdateWorld() const;
    void Unlink();
    int Height() const;
    std::vector<Transform*> Siblings() const;

    /// Counts every change to any transform.
    static inline uint64_t s_clock = 1;

    Vector3 m_localPosition;
    Quaternion m_localRotation = Quaternion::identity;
    Vector3 m_localScale = Vector3::one;
    uint64_t m_changedAt = 1;

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    /// For a root in a scene: that scene, and the neighbours in its list of roots.
    Scene* m_scene = nullptr;
    Transform* m_previousRoot = nullptr;
    Transform* m_nextRoot = nullptr;

    mutable uint64_t m_checkedAt = 0;
    mutable uint64_t m_worldVersion = 0;
    mutable Quaternion m_worldRotation;
    mutable Matrix4x4 m_localToWorld;
};
