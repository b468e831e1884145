#pragma once

#include "engine/scene/Behaviour.h"

/// Turns the object about the world's vertical by 100 degrees a second.
class Rotate : public Behaviour {
public:
    /// World Euler angles; they start as the object's own.
    Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};

/// Keeps the object facing a target, or else a fixed direction.
class ObjKeepForward : public Behaviour {
public:
    Vector3 fwd = Vector3::forward;
    Ref<Transform> m_tar;
    NOT_SERIALIZED Ref<Transform> _cachedTransform;

    /// Both turn the object at once, and add the component when it is missing.
    static void AddKeep(SceneObject& obj, float fwd_x, float fwd_y, float fwd_z);
    static void AddKeepTar(SceneObject& obj, Transform& tar);
    static void RemoveKeep(SceneObject& obj);

protected:
    void Awake() override;
    void Update() override;
};

/// Looks along the parent's forward direction without taking over its roll.
class ObjKeepHorizontal : public Behaviour {
public:
    /// The up direction.
    Vector3 keepAngle = Vector3::up;
    NOT_SERIALIZED Ref<Transform> _cachedTransform;

protected:
    void Awake() override;
    void Update() override;
};

/// Holds the object at fixed world Euler angles.
class ObjKeepUp : public Behaviour {
public:
    Vector3 keepAngle;
    NOT_SERIALIZED Ref<Transform> _cachedTransform;

protected:
    void Awake() override;
    void Update() override;
};
