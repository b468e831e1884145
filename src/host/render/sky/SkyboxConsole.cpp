/*
 * Dims the sky, clouds, ocean, land, lights, flares and buildings together from a single
 * brightness. Consoles list themselves with one manager while enabled, and its late update lets
 * the last in the list push its value through the static refresh functions. Those write to
 * materials, lights and flare batches held in static fields, which `InitVariable` has to fill
 * first; until then they find nothing to change. Only the building brightness needs no capture,
 * being a global shader value. When the list runs empty on a removal, the parts go back to 1.
 */
#include "host/render/sky/SkyboxConsole.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "host/world/clouds/CloudMap.h"
#include "host/world/land/NativeLand.h"
#include "host/world/ocean/NativeOcean.h"

namespace {

/// The first component of the type that is active and enabled in the loaded scenes.
template <class T>
Ref<T> FirstActive() {
    const Array<Ref<Object>> found = Object::FindObjectsOfType(TypeOf<T>());
    for (const Ref<Object>& each : found.items()) {
        const Ref<T> component = Cast<T>(each);
        // The search may return components that are disabled, so the state is checked here and the
        // first usable one wins.
        if (component && component->isActiveAndEnabled())
            return component;
    }
    return nullptr;
}

/// The shared materials of the active mesh renderers under `ring`: one renderer's as they are, several renderers'
/// without repeats in order of first appearance; none when there is no such renderer.
Array<Ref<Material>> RingMaterials(const Ref<Transform>& ring) {
    if (!ring)
        return nullptr;
    const std::vector<Ref<MeshRenderer>> renderers = ring->gameObject().GetComponentsInChildren<MeshRenderer>(false);
    std::vector<Ref<MeshRenderer>> active;
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (renderer && renderer->enabled())
            active.push_back(renderer);
    }
    // Null, not an empty array, tells the ocean and land captures to keep the ring materials they
    // already had.
    if (active.empty())
        return nullptr;
    if (active.size() == 1)
        return Array<Ref<Material>>(active.front()->sharedMaterials());
    std::vector<Ref<Material>> distinct;
    for (const Ref<MeshRenderer>& renderer : active) {
        for (const Ref<Material>& material : renderer->sharedMaterials()) {
            if (std::ranges::find(distinct, material) == distinct.end())
                distinct.push_back(material);
        }
    }
    return Array<Ref<Material>>(std::move(distinct));
}

/// Writes `value` into each material of `list` through `set`, by index on a handle of its own: the writes may be
/// patched, and a patch may change or replace the list.
void WriteEach(Array<Ref<Material>> list, int id, float value, void (*set)(const Ref<Material>&, int, float)) {
    // The handle and the size are read again on each step, so a list that shrinks during a write
    // ends the loop early instead of being read past its end.
    for (size_t i = 0; list && i < list.items().size(); ++i) {
        const Ref<Material> material = list.items()[i];
        set(material, id, value);
    }
}

} // namespace

const frame::System SkyboxConsole::s_init(frame::Phase::Startup, "skybox consoles", &SkyboxConsole::Init);

// The manager has to exist before consoles are enabled: `Append` turns a console away while there
// is none, and it is not listed until it is enabled again.
void SkyboxConsole::Init() {
    SkyboxConsoleMgr::GenerateIns();
}

void SkyboxConsole::InitSkyboxValue() {
    logging::Info("InitSkyboxValue");
    // Capture comes first, because the reset writes to the captured objects and scales the lights
    // from the captured intensities.
    SkyboxConsoleMgr::InitVariable();
    SkyboxConsoleMgr::ResetSkyboxValue();
}

Ref<Material> SkyboxConsole::EnsureCurSkybox() {
    return SkyboxConsoleMgr::EnsureCurSkybox();
}

bool SkyboxConsole::CheckControlValid(ControlType type) {
    // The default mask of -1 has all bits set and so passes for each part. A mask of 5 is 1 + 4,
    // which names the skybox and the ocean only.
    return (controlMask & static_cast<int>(type)) != 0;
}

void SkyboxConsole::UpdateValue(SkyboxConsoleMgr& /*mgr*/) {
    SkyboxConsoleMgr::g_brightness = brightness;
    using Refresh = void (*)(float);
    static constexpr std::pair<ControlType, Refresh> parts[] = {
        {ControlType::Skybox, &SkyboxConsoleMgr::RefreshSkybox},
        {ControlType::Cloud, &SkyboxConsoleMgr::RefreshCloud},
        {ControlType::Ocean, &SkyboxConsoleMgr::RefreshOcean},
        {ControlType::Land, &SkyboxConsoleMgr::RefreshLand},
        {ControlType::Light, &SkyboxConsoleMgr::RefreshLights},
        {ControlType::Flare, &SkyboxConsoleMgr::RefreshFlare},
        {ControlType::BuildBrightness, &SkyboxConsoleMgr::RefreshBuildBrightnessMul}};
    for (const auto& [type, refresh] : parts) {
        if (CheckControlValid(type))
            refresh(brightness);
        else if (resetValueOnInvalid)
            refresh(SkyboxConsoleMgr::controlInvalidBrightness);
    }
}

void SkyboxConsole::OnEnable() {
    SkyboxConsoleMgr::Append(*this);
}

void SkyboxConsole::OnDisable() {
    SkyboxConsoleMgr::Remove(*this);
}

Ref<SkyboxConsoleMgr> SkyboxConsoleMgr::GenerateIns() {
    if (!_ins) {
        const Ref<SceneObject> object = New<SceneObject>("SkyboxConsoleMgr");
        Object::DontDestroyOnLoad(*object);
        _ins = object->AddComponent<SkyboxConsoleMgr>();
    }
    return _ins;
}

void SkyboxConsoleMgr::ResetIns() {
    // `_ins` is emptied before the object is destroyed, so consoles that go away meanwhile find no
    // manager, and a new one can be made at once.
    if (const Ref<SkyboxConsoleMgr> manager = std::exchange(_ins, nullptr))
        Object::Destroy(&manager->gameObject());
}

Ref<SkyboxConsoleMgr> SkyboxConsoleMgr::ins() {
    return _ins;
}

bool SkyboxConsoleMgr::Append(SkyboxConsole& console) {
    if (!_ins)
        return false;
    List<Ref<SkyboxConsole>>& list = _ins->_activeList;
    // Removing before adding keeps a console from being listed twice and moves it to the end, the
    // place that `LateUpdate` reads as the newest.
    list.Remove(Ref<SkyboxConsole>(&console));
    list.Add(&console);
    return true;
}

bool SkyboxConsoleMgr::Remove(SkyboxConsole& console) {
    if (!_ins)
        return false;
    const Ref<SkyboxConsoleMgr> manager = _ins;
    const bool removed = manager->_activeList.Remove(Ref<SkyboxConsole>(&console));
    // The test is on the list, not on `removed`: taking out a console that was not listed also
    // resets the values when the list is empty.
    if (manager->_activeList.IsEmpty())
        manager->ResetValueOnEmpty();
    return removed;
}

Ref<Material> SkyboxConsoleMgr::EnsureCurSkybox() {
    return RenderSettings::skybox;
}

void SkyboxConsoleMgr::InitVariable() {
    InitSkyboxMat();
    InitCloudMat();
    InitOceanMat();
    InitLandMat();
    InitLights();
    InitFlareBatches();
    InitBuildBrightnessMul();
}

void SkyboxConsoleMgr::ResetSkyboxValue() {
    g_brightness = 1.0f;
    RefreshSkybox(g_brightness);
    RefreshCloud(g_brightness);
    RefreshOcean(g_brightness);
    RefreshLand(g_brightness);
    RefreshLights(g_brightness);
    RefreshFlare(g_brightness);
    RefreshBuildBrightnessMul(g_brightness);
}

void SkyboxConsoleMgr::RefreshSkybox(float value) {
    // The clamp means a brightness above 1 never goes past the captured tint; 0 gives
    // `lowerSkyBoxColor` and 0.5 the colour halfway between.
    SetColor(skyboxMaterial, Tint, Color::Lerp(lowerSkyBoxColor, originalSkyBoxColor, Mathf::Clamp01(value)));
}

void SkyboxConsoleMgr::RefreshCloud(float value) {
    SetFloat(cloudMaterial, BrightnessID, value);
}

void SkyboxConsoleMgr::RefreshOcean(float value) {
    // The main ocean materials are mapped into the range from `lowerOcean` to `highOcean`. With
    // the defaults 0.2 and 1, a brightness of 0.5 gives 0.2 + 0.8 * 0.5 = 0.6, and 0 still leaves
    // 0.2. The ring materials below take the brightness unmapped and unclamped, so 2 reaches them
    // as 2.
    const float ocean = lowerOcean + (highOcean - lowerOcean) * Mathf::Clamp01(value);
    SetFloat(OceanMaterial, BrightnessID, ocean);
    SetFloat(OceanMaterialSimple, BrightnessID, ocean);
    WriteEach(OceanRoundsMaterials, BrightnessID, value, &SetFloat);
}

void SkyboxConsoleMgr::RefreshLand(float value) {
    SetFloat(LandMaterial, BrightnessID, value);
    SetFloat(LandMaterialSimple, BrightnessID, value);
    WriteEach(LandRoundsMaterials, BrightnessID, value, &SetFloat);
    WriteEach(LandGrassMaterials, BrightnessID, value, &SetFloat);
}

void SkyboxConsoleMgr::RefreshLights(float value) {
    if (!Lights || !LightsIntensify)
        return;
    // Scales from the captured intensity, not the current one, so repeating this each frame does
    // not compound. With the lower bound at 0, a light captured at 2 gets 1 at brightness 0.5, and
    // no more than 2 at any brightness.
    const float share = Mathf::Clamp01(value);
    // Both arrays are public and can be replaced separately, so only the indices they share are
    // visited.
    const size_t count = std::min(Lights.items().size(), LightsIntensify.items().size());
    for (size_t i = 0; i < count; ++i) {
        // A light destroyed since the capture is skipped.
        if (const Ref<Light>& light = Lights.items()[i])
            light->intensity = lowerLightIntensify + (LightsIntensify.items()[i] - lowerLightIntensify) * share;
    }
}

void SkyboxConsoleMgr::RefreshFlare(float value) {
    // The local handle keeps the loop on one array even if `FlareBatches` is replaced while it
    // runs.
    const Array<Ref<FlareBatch>> batches = FlareBatches;
    if (!batches)
        return;
    for (const Ref<FlareBatch>& batch : batches.items()) {
        if (batch)
            batch->totalStrength = value;
    }
}

void SkyboxConsoleMgr::RefreshBuildBrightnessMul(float value) {
    Shader::SetGlobalFloat(BuildBrightnessMulID, value);
}

void SkyboxConsoleMgr::SetColor(const Ref<Material>& material, int id, Color value) {
    if (material && material->HasProperty(id))
        material->SetColor(id, value);
}

void SkyboxConsoleMgr::SetFloat(const Ref<Material>& material, int id, float value) {
    if (material && material->HasProperty(id))
        material->SetFloat(id, value);
}

void SkyboxConsoleMgr::InitSkyboxMat() {
    const Ref<Material> current = RenderSettings::skybox;
    // The same skybox is not captured twice: its tint may already be dimmed by `RefreshSkybox`,
    // and reading it again would make the dimmed colour the new full brightness.
    if (current.counted() == skyboxMaterial.counted() &&
        static_cast<bool>(current) == static_cast<bool>(skyboxMaterial))
        return;
    skyboxMaterial = current;
    if (current)
        originalSkyBoxColor = current->HasProperty(Tint) ? current->GetColor(Tint) : Color::white;
}

void SkyboxConsoleMgr::InitCloudMat() {
    // Without an active cloud map the earlier material stays captured; the ocean and land captures
    // likewise leave their fields alone when they find no component.
    if (const Ref<CloudMap> clouds = FirstActive<CloudMap>())
        cloudMaterial = clouds->runtimeMaterial();
}

void SkyboxConsoleMgr::InitOceanMat() {
    const Ref<NativeOcean> ocean = FirstActive<NativeOcean>();
    if (!ocean)
        return;
    OceanMaterial = ocean->material;
    OceanMaterialSimple = ocean->simpleMaterial;
    if (Array<Ref<Material>> ring = RingMaterials(ocean->roundTrans))
        OceanRoundsMaterials = ring;
}

void SkyboxConsoleMgr::InitLandMat() {
    const Ref<NativeLand> land = FirstActive<NativeLand>();
    if (!land)
        return;
    LandMaterial = land->runtimeMaterial();
    LandMaterialSimple = land->runtimeSimpleMaterial();
    if (Array<Ref<Material>> ring = RingMaterials(land->roundTrans))
        LandRoundsMaterials = ring;
    // Unlike the ring materials above, the grass list is replaced whatever the call returns.
    LandGrassMaterials = land->GetRuntimeGrassMaterials();
}

// The intensities read here are what brightness 1 restores, so the capture belongs at a time when
// the lights are undimmed. A light of 2 that stands at 1 when this runs has 1 as its full value
// from then on.
void SkyboxConsoleMgr::InitLights() {
    std::vector<Ref<Light>> lights;
    for (Light* light : Light::All()) {
        if (light->IsAlive() && light->isActiveAndEnabled())
            lights.emplace_back(light);
    }
    // Copied rather than moved, since the loop below still reads the vector. The intensity array
    // must match this one index for index.
    Lights = Array<Ref<Light>>(lights);
    if (!LightsIntensify || LightsIntensify.Count() != Lights.Count())
        LightsIntensify = Array<float>::OfLength(Lights.Count());
    for (size_t i = 0; i < lights.size(); ++i)
        LightsIntensify.items()[i] = lights[i] ? lights[i]->intensity : 1.0f;
}

void SkyboxConsoleMgr::InitFlareBatches() {
    std::vector<Ref<FlareBatch>> batches;
    for (FlareBatch* batch : FlareBatch::All()) {
        if (batch->IsAlive() && batch->isActiveAndEnabled())
            batches.emplace_back(batch);
    }
    FlareBatches = Array<Ref<FlareBatch>>(std::move(batches));
}

void SkyboxConsoleMgr::InitBuildBrightnessMul() {
    RefreshBuildBrightnessMul(g_brightness);
}

void SkyboxConsoleMgr::ResetValueOnEmpty() {
    // A manager that is disabled or inactive leaves the environment as it is.
    if (isActiveAndEnabled())
        ResetSkyboxValue();
}

void SkyboxConsoleMgr::Awake() {
    // Gives shaders a full building brightness before a console or a capture has written one.
    Shader::SetGlobalFloat(BuildBrightnessMulID, 1.0f);
}

void SkyboxConsoleMgr::Start() {}

void SkyboxConsoleMgr::OnDestroy() {
    if (_ins.counted() == this)
        _ins = nullptr;
}

void SkyboxConsoleMgr::LateUpdate() {
    // The newest console that still exists; a destroyed one is skipped.
    std::erase_if(_activeList.items(), [](const Ref<SkyboxConsole>& each) { return !each; });
    if (_activeList.IsEmpty())
        return;
    // Holds the console by its own handle, so it outlives a change to the list during the update.
    const Ref<SkyboxConsole> newest = _activeList.items().back();
    newest->UpdateValue(*this);
}

// The render settings are global, so the last component to fill them wins. Fields changed while it
// is enabled take effect only when this runs again.
void FogSetting::FillFog() {
    RenderSettings::fog = fogOpen;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::fogDensity = fogDensity;
}

void FogSetting::OnEnable() {
    FillFog();
}
