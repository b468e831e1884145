#pragma once

#include "core/Collections.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"

/// A group of objects that the projector shadows may take into their box while it is enabled.
class ShadowSimpleGroup final : public Behaviour {
public:
    PROPERTY Ref<Transform> cachedTrans() const;
    PROPERTY Array<Ref<Renderer>> renderers() const;
    PROPERTY Array<Ref<Renderer>> boundsRenderers() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Transform> _cachedTrans;
    SERIALIZED Array<Ref<Renderer>> _renderers;
    SERIALIZED Array<Ref<Renderer>> _boundsRenderers;
};

/// The enabled groups of a scene, made on demand, and the camera they are seen from.
class ShadowSimpleGroupMgr final : public Behaviour {
public:
    /// Within this distance a group counts.
    float validRadius = 80.0f;

    PROPERTY static Ref<ShadowSimpleGroupMgr> ins();
    /// The live manager, made on an object of its own when there is none.
    static Ref<ShadowSimpleGroupMgr> EnsureIns();
    /// False when the group was there already.
    static bool AppendGroup(ShadowSimpleGroup& group);
    /// False without a manager, or when the group was not there.
    static bool RemoveGroup(ShadowSimpleGroup& group);
    static void BindCameraStatic(const Ref<Camera>& camera);

    void BindCamera(const Ref<Camera>& camera);
    PROPERTY Bounds bounds() const;
    PROPERTY Vector3 center() const;
    PROPERTY bool containsValidGroup() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline Ref<ShadowSimpleGroupMgr> _ins;
    std::vector<Weak<ShadowSimpleGroup>> _activeSet;
    Bounds _bounds;
    Vector3 _center;
    bool _validGroup = false;
    Ref<Camera> _camera;
    Ref<Transform> _transCamera;
};
