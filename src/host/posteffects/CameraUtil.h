#pragma once

#include "engine/pipeline/CameraPipelineData.h"
#include "host/posteffects/CameraEffectVolume.h"

class RenderFeatureSetting;

/// A camera's rendering switches, for scripts that do not know which components carry them: the feature switches of
/// its `RenderFeatureSetting`, the settings of its `CameraEffectVolume` and the texture requests of its pipeline data.
/// Each takes any component of the camera's object, or the object. Nothing is added: without the component a setter
/// does nothing and a getter answers false, or nothing.
class CameraUtil {
public:
    /// The component itself when it is one, else the one on its object, else nothing.
    static Ref<RenderFeatureSetting> GetRenderFeatureSetting(Component& component);
    static Ref<RenderFeatureSetting> GetRenderFeatureSetting(SceneObject& gameObject);
    static Ref<CameraEffectVolume> GetCameraEffectVolume(Component& component);
    static Ref<CameraEffectVolume> GetCameraEffectVolume(SceneObject& gameObject);
    static Ref<Camera> GetCamera(Component& component);
    static Ref<Camera> GetCamera(SceneObject& gameObject);
    static Ref<CameraPipelineData> GetCameraPipelineData(Component& component);
    static Ref<CameraPipelineData> GetCameraPipelineData(SceneObject& gameObject);

    static void SetOutlineCartoonEnabled(Component& component, bool enabled);
    static void SetOutlineCartoonEnabled(SceneObject& gameObject, bool enabled);
    static bool GetOutlineCartoonEnabled(Component& component);
    static bool GetOutlineCartoonEnabled(SceneObject& gameObject);
    static void SetOutlineBuildEnabled(Component& component, bool enabled);
    static void SetOutlineBuildEnabled(SceneObject& gameObject, bool enabled);
    static bool GetOutlineBuildEnabled(Component& component);
    static bool GetOutlineBuildEnabled(SceneObject& gameObject);
    static void SetTransparentDepthEnabled(Component& component, bool enabled);
    static void SetTransparentDepthEnabled(SceneObject& gameObject, bool enabled);
    static bool GetTransparentDepthEnabled(Component& component);
    static bool GetTransparentDepthEnabled(SceneObject& gameObject);
    static void SetWaterFXMapEnabled(Component& component, bool enabled);
    static void SetWaterFXMapEnabled(SceneObject& gameObject, bool enabled);
    static bool GetWaterFXMapEnabled(Component& component);
    static bool GetWaterFXMapEnabled(SceneObject& gameObject);
    static void SetGrassBendingEnabled(Component& component, bool enabled);
    static void SetGrassBendingEnabled(SceneObject& gameObject, bool enabled);
    static bool GetGrassBendingEnabled(Component& component);
    static bool GetGrassBendingEnabled(SceneObject& gameObject);
    /// The requests for "_CameraDepthTexture" and "_CameraOpaqueTexture".
    static void SetDepthTextureEnabled(Component& component, bool enabled);
    static void SetDepthTextureEnabled(SceneObject& gameObject, bool enabled);
    static bool GetDepthTextureEnabled(Component& component);
    static bool GetDepthTextureEnabled(SceneObject& gameObject);
    static void SetOpaqueTextureEnabled(Component& component, bool enabled);
    static void SetOpaqueTextureEnabled(SceneObject& gameObject, bool enabled);
    static bool GetOpaqueTextureEnabled(Component& component);
    static bool GetOpaqueTextureEnabled(SceneObject& gameObject);

    /// Hands the volume another settings asset, which refills the stacks made so far.
    static void SetCameraEffectData(Component& component, const Ref<CameraEffectData>& data);
    static void SetCameraEffectData(SceneObject& gameObject, const Ref<CameraEffectData>& data);
    static Ref<CameraEffectData> GetCameraEffectData(Component& component);
    static Ref<CameraEffectData> GetCameraEffectData(SceneObject& gameObject);
};
