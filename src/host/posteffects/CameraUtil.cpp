/*
 * Every call here follows one path: find the component that holds a setting, drop it if it is no
 * longer alive, then read or write a single value on it. Find and Alive do the first two steps for
 * the public lookups, and the switch methods go through those lookups rather than searching for
 * themselves. No state is kept between calls, so each call searches again and sees components
 * added or removed since the last one. The Component and SceneObject overloads differ only in how
 * the search starts.
 */
#include "host/posteffects/CameraUtil.h"

#include "engine/scene/SceneObject.h"
#include "host/render/features/RenderFeatureSetting.h"

namespace {

/// The component itself when it is a `T`, else the `T` on its object.
template <class T>
Ref<T> Find(Component& component) {
    // The cast comes first so that the very component passed in wins, even if its object carries
    // another of the same type. A class derived from T passes the cast too.
    if (auto* itself = dynamic_cast<T*>(&component))
        return Ref<T>(itself);
    return component.gameObject().GetComponent<T>();
}

// Turns a reference that is set but no longer alive into null, so callers need a single null test.
// The null check has to stand first, because IsAlive is called through the reference.
template <class T>
Ref<T> Alive(const Ref<T>& found) {
    return found && found->IsAlive() ? found : nullptr;
}

} // namespace

// Gate for the five feature switches below. Passing the setting itself skips the search; passing,
// say, the Camera beside it searches their shared object.
Ref<RenderFeatureSetting> CameraUtil::GetRenderFeatureSetting(Component& component) {
    return Alive(Find<RenderFeatureSetting>(component));
}

// An object is not a component, so there is nothing to cast and the search on the object is the
// only step.
Ref<RenderFeatureSetting> CameraUtil::GetRenderFeatureSetting(SceneObject& gameObject) {
    return Alive(gameObject.GetComponent<RenderFeatureSetting>());
}

// Used by the settings asset methods at the end. A disabled volume is not filtered out here, since
// only IsAlive is tested.
Ref<CameraEffectVolume> CameraUtil::GetCameraEffectVolume(Component& component) {
    return Alive(Find<CameraEffectVolume>(component));
}

Ref<CameraEffectVolume> CameraUtil::GetCameraEffectVolume(SceneObject& gameObject) {
    return Alive(gameObject.GetComponent<CameraEffectVolume>());
}

// Leads from any component to the camera on the same object; parents and children are not searched
// by this code.
Ref<Camera> CameraUtil::GetCamera(Component& component) {
    return Alive(Find<Camera>(component));
}

Ref<Camera> CameraUtil::GetCamera(SceneObject& gameObject) {
    return Alive(gameObject.GetComponent<Camera>());
}

// Gate for the depth and opaque texture requests, which live on the pipeline data and not on the
// feature setting.
Ref<CameraPipelineData> CameraUtil::GetCameraPipelineData(Component& component) {
    return Alive(Find<CameraPipelineData>(component));
}

Ref<CameraPipelineData> CameraUtil::GetCameraPipelineData(SceneObject& gameObject) {
    return Alive(gameObject.GetComponent<CameraPipelineData>());
}

// A missing setting is skipped silently, so a caller cannot tell from this call whether the value
// was stored. With no setting on the object, setting true and then reading back gives false.
void CameraUtil::SetOutlineCartoonEnabled(Component& component, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component))
        setting->outlineEnabled = enabled;
}

// False means either switched off or no live setting. A caller that must tell these apart should
// call GetRenderFeatureSetting and test the result.
bool CameraUtil::GetOutlineCartoonEnabled(Component& component) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component);
    return setting && setting->outlineEnabled;
}

void CameraUtil::SetOutlineCartoonEnabled(SceneObject& gameObject, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject))
        setting->outlineEnabled = enabled;
}

bool CameraUtil::GetOutlineCartoonEnabled(SceneObject& gameObject) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject);
    return setting && setting->outlineEnabled;
}

// A flag of its own, apart from outlineEnabled: changing one here leaves the other as it was.
void CameraUtil::SetOutlineBuildEnabled(Component& component, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component))
        setting->outlineBuildEnabled = enabled;
}

bool CameraUtil::GetOutlineBuildEnabled(Component& component) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component);
    return setting && setting->outlineBuildEnabled;
}

// Writes the same field as the Component overload, so a value set through the object is read back
// through any of its components.
void CameraUtil::SetOutlineBuildEnabled(SceneObject& gameObject, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject))
        setting->outlineBuildEnabled = enabled;
}

bool CameraUtil::GetOutlineBuildEnabled(SceneObject& gameObject) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject);
    return setting && setting->outlineBuildEnabled;
}

void CameraUtil::SetTransparentDepthEnabled(Component& component, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component))
        setting->transparentDepthEnabled = enabled;
}

// The null test short-circuits, so the field is read only when a setting was found.
bool CameraUtil::GetTransparentDepthEnabled(Component& component) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component);
    return setting && setting->transparentDepthEnabled;
}

void CameraUtil::SetTransparentDepthEnabled(SceneObject& gameObject, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject))
        setting->transparentDepthEnabled = enabled;
}

bool CameraUtil::GetTransparentDepthEnabled(SceneObject& gameObject) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject);
    return setting && setting->transparentDepthEnabled;
}

// Stores the flag on the setting and does nothing else; whatever reads waterFXMapEnabled sees it
// at its next read.
void CameraUtil::SetWaterFXMapEnabled(Component& component, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component))
        setting->waterFXMapEnabled = enabled;
}

bool CameraUtil::GetWaterFXMapEnabled(Component& component) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component);
    return setting && setting->waterFXMapEnabled;
}

void CameraUtil::SetWaterFXMapEnabled(SceneObject& gameObject, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject))
        setting->waterFXMapEnabled = enabled;
}

bool CameraUtil::GetWaterFXMapEnabled(SceneObject& gameObject) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject);
    return setting && setting->waterFXMapEnabled;
}

void CameraUtil::SetGrassBendingEnabled(Component& component, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component))
        setting->grassBendingEnabled = enabled;
}

// The local reference holds the setting across both the test and the read, so one lookup serves
// the two.
bool CameraUtil::GetGrassBendingEnabled(Component& component) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(component);
    return setting && setting->grassBendingEnabled;
}

void CameraUtil::SetGrassBendingEnabled(SceneObject& gameObject, bool enabled) {
    if (const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject))
        setting->grassBendingEnabled = enabled;
}

bool CameraUtil::GetGrassBendingEnabled(SceneObject& gameObject) {
    const Ref<RenderFeatureSetting> setting = GetRenderFeatureSetting(gameObject);
    return setting && setting->grassBendingEnabled;
}

// Goes to the pipeline data, so an object that has only a RenderFeatureSetting ignores this call,
// while the five switches above still work on it.
void CameraUtil::SetDepthTextureEnabled(Component& component, bool enabled) {
    if (const Ref<CameraPipelineData> data = GetCameraPipelineData(component))
        data->set_requiresDepthTexture(enabled);
}

bool CameraUtil::GetDepthTextureEnabled(Component& component) {
    const Ref<CameraPipelineData> data = GetCameraPipelineData(component);
    return data && data->requiresDepthTexture();
}

void CameraUtil::SetDepthTextureEnabled(SceneObject& gameObject, bool enabled) {
    if (const Ref<CameraPipelineData> data = GetCameraPipelineData(gameObject))
        data->set_requiresDepthTexture(enabled);
}

bool CameraUtil::GetDepthTextureEnabled(SceneObject& gameObject) {
    const Ref<CameraPipelineData> data = GetCameraPipelineData(gameObject);
    return data && data->requiresDepthTexture();
}

// What this class calls the opaque texture is the colour texture request on the pipeline data; the
// two names mean one value.
void CameraUtil::SetOpaqueTextureEnabled(Component& component, bool enabled) {
    if (const Ref<CameraPipelineData> data = GetCameraPipelineData(component))
        data->set_requiresColorTexture(enabled);
}

bool CameraUtil::GetOpaqueTextureEnabled(Component& component) {
    const Ref<CameraPipelineData> data = GetCameraPipelineData(component);
    return data && data->requiresColorTexture();
}

void CameraUtil::SetOpaqueTextureEnabled(SceneObject& gameObject, bool enabled) {
    if (const Ref<CameraPipelineData> data = GetCameraPipelineData(gameObject))
        data->set_requiresColorTexture(enabled);
}

bool CameraUtil::GetOpaqueTextureEnabled(SceneObject& gameObject) {
    const Ref<CameraPipelineData> data = GetCameraPipelineData(gameObject);
    return data && data->requiresColorTexture();
}

// The asset is handed on unchecked, null included, so the volume decides what a null asset does.
void CameraUtil::SetCameraEffectData(Component& component, const Ref<CameraEffectData>& data) {
    if (const Ref<CameraEffectVolume> volume = GetCameraEffectVolume(component))
        volume->set_cameraEffectData(data);
}

// Callers must test the result, since an object without a live volume gives null.
Ref<CameraEffectData> CameraUtil::GetCameraEffectData(Component& component) {
    const Ref<CameraEffectVolume> volume = GetCameraEffectVolume(component);
    return volume ? volume->cameraEffectData() : nullptr;
}

void CameraUtil::SetCameraEffectData(SceneObject& gameObject, const Ref<CameraEffectData>& data) {
    if (const Ref<CameraEffectVolume> volume = GetCameraEffectVolume(gameObject))
        volume->set_cameraEffectData(data);
}

Ref<CameraEffectData> CameraUtil::GetCameraEffectData(SceneObject& gameObject) {
    const Ref<CameraEffectVolume> volume = GetCameraEffectVolume(gameObject);
    return volume ? volume->cameraEffectData() : nullptr;
}
