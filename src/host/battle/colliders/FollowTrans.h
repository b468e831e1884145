#pragma once

#include "engine/scene/Behaviour.h"

/// Keeps its object on another's world position, after each frame's updates. Rotation and scale stay its own.
class FollowTrans : public Behaviour {
public:
    Ref<Transform> ts;

    /// A new object, "follow_" and the name of `a`, that stands on `a` and follows it.
    static Ref<Transform> Follow(Transform& a);
    /// The same, under `paren`.
    static Ref<Transform> FollowOn(Transform& a, const Ref<Transform>& paren);
    /// Makes `a` follow `b`, moves it there and activates it.
    static Ref<FollowTrans> GetFollow(Transform& a, Transform& b);
    /// Makes `go` follow `a` and moves it there, leaving it active or not.
    static void FollowTo(SceneObject& go, Transform& a);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Transform> _cachedTransform;
};

/// Keeps its object on the ground plane, y = 0, under another's world position.
class FollowTransZ : public Behaviour {
public:
    Ref<Transform> ts;
    /// The last position written.
    READONLY Vector3 m_pos;

    static Ref<Transform> Follow(Transform& a);
    static Ref<Transform> FollowOn(Transform& a, const Ref<Transform>& paren);
    static Ref<FollowTransZ> GetFollow(Transform& a, Transform& b);
    static void FollowTo(SceneObject& go, Transform& a);

    /// The step of each frame.
    void Update() override;
};
