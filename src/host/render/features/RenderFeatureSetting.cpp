/*
 * Keeps a process-wide table from scene object to its enabled setting and answers the per-feature
 * questions from it. Enabling a setting enters it and disabling removes it, so a query costs one
 * hash look-up instead of a component search. The overloads that take a component forward to the
 * ones that take its object.
 */
#include "host/render/features/RenderFeatureSetting.h"

#include <unordered_map>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/scene/SceneObject.h"

namespace {

/// The enabled settings by the object that carries them. The engine owns the components.
std::unordered_map<const SceneObject*, Weak<RenderFeatureSetting>>& ActiveSettings() {
    // Built on first use and shared by every caller. The keys are plain addresses that are
    // compared but never dereferenced.
    static std::unordered_map<const SceneObject*, Weak<RenderFeatureSetting>> map;
    return map;
}

// The switch is a member pointer given as a template argument, so all five questions share this
// one look-up. An object without an enabled setting answers false, just like a switch that is off.
template <bool RenderFeatureSetting::*Switch>
bool Enabled(SceneObject& gameObject) {
    const Ref<RenderFeatureSetting> setting = RenderFeatureSetting::GetSetting(gameObject);
    return setting && (*setting).*Switch;
}

} // namespace

// Unlike GetSetting, this can change the object, and it does not consult the table.
Ref<RenderFeatureSetting> RenderFeatureSetting::Get(SceneObject& gameObject) {
    return gameObject.GetOrAddComponent<RenderFeatureSetting>();
}

Ref<RenderFeatureSetting> RenderFeatureSetting::Get(Component& component) {
    return Get(component.gameObject());
}

Ref<RenderFeatureSetting> RenderFeatureSetting::GetSetting(SceneObject& gameObject) {
    const auto& map = ActiveSettings();
    const auto found = map.find(&gameObject);
    if (found == map.end())
        return nullptr;
    // A setting destroyed without being disabled first leaves a husk, which tests false.
    Ref<RenderFeatureSetting> setting = found->second.Lock();
    // Turns a husk into a plain null, so callers receive either a live setting or nothing.
    return setting ? setting : nullptr;
}

bool RenderFeatureSetting::GetOutlineEnabled(SceneObject& gameObject) {
    return Enabled<&RenderFeatureSetting::outlineEnabled>(gameObject);
}

bool RenderFeatureSetting::GetOutlineEnabled(Component& component) {
    return GetOutlineEnabled(component.gameObject());
}

bool RenderFeatureSetting::GetOutlineBuildEnabled(SceneObject& gameObject) {
    return Enabled<&RenderFeatureSetting::outlineBuildEnabled>(gameObject);
}

bool RenderFeatureSetting::GetOutlineBuildEnabled(Component& component) {
    return GetOutlineBuildEnabled(component.gameObject());
}

bool RenderFeatureSetting::GetTransparentDepthEnabled(SceneObject& gameObject) {
    return Enabled<&RenderFeatureSetting::transparentDepthEnabled>(gameObject);
}

bool RenderFeatureSetting::GetTransparentDepthEnabled(Component& component) {
    return GetTransparentDepthEnabled(component.gameObject());
}

bool RenderFeatureSetting::GetWaterFXMapEnabled(SceneObject& gameObject) {
    return Enabled<&RenderFeatureSetting::waterFXMapEnabled>(gameObject);
}

bool RenderFeatureSetting::GetWaterFXMapEnabled(Component& component) {
    return GetWaterFXMapEnabled(component.gameObject());
}

bool RenderFeatureSetting::GetGrassBendingEnabled(SceneObject& gameObject) {
    return Enabled<&RenderFeatureSetting::grassBendingEnabled>(gameObject);
}

bool RenderFeatureSetting::GetGrassBendingEnabled(Component& component) {
    return GetGrassBendingEnabled(component.gameObject());
}

Ref<Camera> RenderFeatureSetting::ownerCamera() const {
    return _ownerCamera;
}

void RenderFeatureSetting::OnEnable() {
    // The camera is searched for only while none is held, and the setting is registered below even
    // when the object has no camera.
    if (!_ownerCamera)
        _ownerCamera = gameObject().GetComponent<Camera>();
    AddSetting(gameObject(), *this);
}

void RenderFeatureSetting::OnDisable() {
    RemoveSetting(gameObject(), *this);
}

void RenderFeatureSetting::AddSetting(SceneObject& gameObject, RenderFeatureSetting& setting) {
    // Assignment replaces an existing entry, so of two settings enabled on one object the later
    // one answers.
    ActiveSettings()[&gameObject] = Weak<RenderFeatureSetting>(&setting);
}

void RenderFeatureSetting::RemoveSetting(SceneObject& gameObject, RenderFeatureSetting& /*setting*/) {
    // Erasing a key that is absent does nothing.
    ActiveSettings().erase(&gameObject);
}

RenderTextureFormat RendererConst::defaultRenderTextureFormat() {
    static const RenderTextureFormat format = RenderTextureFormat::Default;
    return format;
}

RenderTextureFormat RendererConst::defaultHDRRenderTextureFormat() {
    // The packed format stores 11, 11 and 10 bits for red, green and blue and has no alpha
    // channel, so a pass that uses it cannot keep alpha in its target. The device is asked on each
    // call.
    return GraphicsDevice::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float)
               ? RenderTextureFormat::RGB111110Float
               : RenderTextureFormat::DefaultHDR;
}
