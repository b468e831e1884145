#pragma once

#include "core/Collections.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

/// Keeps "_CustomCenterWS" of a set of materials at a centre in world space, for shaders that clip against the
/// camera around it: the mean centre of a set of renderers, measured every few frames, or a transform's position.
class CameraClipGroupCenter final : public Behaviour {
public:
    /// The property id of "_CustomCenterWS".
    PROPERTY static int CustomCenterWSID();
    /// Metres the centre must move before the materials are written again.
    static constexpr float sMinRefreshMatDistance = 0.005f;

    /// The renderers' centre is measured on every frame whose count is a multiple of this; -1 is every frame, 0 only
    /// on forced updates.
    int refreshRenderCenterStep = 30;
    int customCenterWSID = CustomCenterWSID();
    /// Added to the renderers' centre, in the root's local space.
    Vector3 offsetLocalPosition;
    float minRefreshMatDistance = sMinRefreshMatDistance;

    /// The group of `goRoot`, reset, or a new one, over the renderers' centre.
    static Ref<CameraClipGroupCenter> Bind(SceneObject& goRoot, const Array<Ref<Material>>& materials,
                                           const Array<Ref<Renderer>>& renderers, int refreshRenderCenterStep);
    /// The group of `goRoot`, reset, or a new one, at the position of `customCenterTarget`.
    static Ref<CameraClipGroupCenter> Bind(SceneObject& goRoot, const Array<Ref<Material>>& materials,
                                           const Ref<Transform>& customCenterTarget);

    /// Local centre and offset to zero, and no materials, renderers or centre transform.
    void ResetData();
    void SetRenderers(const Array<Ref<Renderer>>& rs);
    void SetMaterials(const Array<Ref<Material>>& mats);
    void SetCustomCenterTarget(const Ref<Transform>& target);
    /// Starts the frame count at a random value below `step`, so that groups bound in one frame measure apart.
    void SetRenderRefreshStep(int step);
    void UpdateCenter(bool forceRender);

    PROPERTY Ref<Transform> customCenterTarget() const;
    PROPERTY Ref<Transform> cachedTransform() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void UpdateRenderCenter();
    void UpdateMaterialPos(bool forceRender);

    Array<Ref<Renderer>> _renderers;
    Array<Ref<Material>> _materials;
    Ref<Transform> _customCenterTarget;
    Ref<Transform> _cachedTransform;
    int _curRefreshRenderCenterFrame = 0;
    Vector3 _localCenterPosition;
    Vector4 _lastCenter;
    /// Set when the materials were replaced: the next update writes them wherever the centre is.
    bool m_materialsChanged = false;
};

/// Updates every enabled clip group once a frame, after the frame's updates. Made on demand, kept across scenes.
class CameraClipGroupCenterMgr final : public Behaviour {
public:
    PROPERTY static Ref<CameraClipGroupCenterMgr> ins();
    /// The manager, made on a new object "CameraClipGroupCenterMgr" when there is none.
    static Ref<CameraClipGroupCenterMgr> EnsureIns();
    /// Destroys the manager's object, if any, and forgets it.
    static void ResetIns();
    /// False when the group was there already.
    static bool AppendGroup(CameraClipGroupCenter& g);
    /// False without a manager, or when the group was not there.
    static bool RemoveGroup(CameraClipGroupCenter& g);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline Ref<CameraClipGroupCenterMgr> _ins;
    std::vector<Weak<CameraClipGroupCenter>> _activeSet;
};
