#pragma once

#include "engine/graphics/Camera.h"

/// Which of the switchable renderer features may run on the camera of this object. A feature asks the switch of the
/// camera it serves and does nothing when the answer is false; a camera without an enabled setting gets none of them.
class RenderFeatureSetting final : public Behaviour {
public:
    /// The cartoon outline pass.
    bool outlineEnabled = false;
    /// The building outline pass.
    bool outlineBuildEnabled = false;
    /// The transparent depth prepass.
    bool transparentDepthEnabled = false;
    /// The water effect map pass.
    bool waterFXMapEnabled = false;
    /// The grass bending mask pass.
    bool grassBendingEnabled = false;

    /// The camera on the same object, found when the setting is first enabled.
    PROPERTY Ref<Camera> ownerCamera() const;

    /// The object's setting, added when it has none.
    static Ref<RenderFeatureSetting> Get(SceneObject& gameObject);
    static Ref<RenderFeatureSetting> Get(Component& component);
    /// The enabled setting of the object, or null; never adds one.
    static Ref<RenderFeatureSetting> GetSetting(SceneObject& gameObject);

    static bool GetOutlineEnabled(SceneObject& gameObject);
    static bool GetOutlineEnabled(Component& component);
    static bool GetOutlineBuildEnabled(SceneObject& gameObject);
    static bool GetOutlineBuildEnabled(Component& component);
    static bool GetTransparentDepthEnabled(SceneObject& gameObject);
    static bool GetTransparentDepthEnabled(Component& component);
    static bool GetWaterFXMapEnabled(SceneObject& gameObject);
    static bool GetWaterFXMapEnabled(Component& component);
    static bool GetGrassBendingEnabled(SceneObject& gameObject);
    static bool GetGrassBendingEnabled(Component& component);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void AddSetting(SceneObject& gameObject, RenderFeatureSetting& setting);
    /// Drops the object's entry whichever setting it holds.
    static void RemoveSetting(SceneObject& gameObject, RenderFeatureSetting& setting);

    Ref<Camera> _ownerCamera;
};

/// The colour formats of the project's own passes.
class RendererConst {
public:
    PROPERTY static RenderTextureFormat defaultRenderTextureFormat();
    /// RGB111110Float where the device draws into it, else DefaultHDR.
    PROPERTY static RenderTextureFormat defaultHDRRenderTextureFormat();
};
