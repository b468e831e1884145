#pragma once

#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Frame.h"
#include "host/render/flares/FlareBatch.h"

class SkyboxConsoleMgr;

/// A scene's or a moment's request to dim the surroundings: one brightness (0 dark, 1 as authored, up to 2) for the
/// parts of the environment that its mask names. The console enabled last wins; `SkyboxConsoleMgr` applies it.
class CALL_ORDER(10) SkyboxConsole : public Behaviour {
public:
    /// Bits of `controlMask`.
    enum class ControlType {
        None = 0,
        Skybox = 1,
        Cloud = 2,
        Ocean = 4,
        Land = 8,
        Light = 16,
        Flare = 32,
        BuildBrightness = 64
    };

    float brightness = 1.0f;
    /// All parts at first.
    int controlMask = -1;
    /// Parts outside the mask go to `SkyboxConsoleMgr.controlInvalidBrightness` rather than being left alone.
    bool resetValueOnInvalid = true;

    /// Captures what the manager dims and puts it all back to full brightness. Call it once the scene's environment is
    /// in place.
    static void InitSkyboxValue();
    static Ref<Material> EnsureCurSkybox();
    /// Applies this console's brightness through the manager.
    void UpdateValue(SkyboxConsoleMgr& mgr);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Init();
    bool CheckControlValid(ControlType type);

    static const frame::System s_init;
};

/// Keeps the enabled consoles and applies the newest one's brightness in every late update; when the last goes away,
/// everything returns to brightness 1. Made before the first scene, on an object "SkyboxConsoleMgr" that scene loads
/// keep.
class SkyboxConsoleMgr : public Behaviour {
public:
    static inline Ref<Material> skyboxMaterial;
    static inline Color originalSkyBoxColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    static inline Color lowerSkyBoxColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    static inline Ref<Material> cloudMaterial;
    static inline Ref<Material> OceanMaterial;
    static inline Ref<Material> OceanMaterialSimple;
    static inline Array<Ref<Material>> OceanRoundsMaterials = nullptr;
    static inline float highOcean = 1.0f;
    static inline float lowerOcean = 0.2f;
    static inline Ref<Material> LandMaterial;
    static inline Ref<Material> LandMaterialSimple;
    static inline Array<Ref<Material>> LandRoundsMaterials = nullptr;
    static inline Array<Ref<Material>> LandGrassMaterials = nullptr;
    static inline Array<Ref<Light>> Lights = nullptr;
    static inline Array<float> LightsIntensify = nullptr;
    static inline Array<Ref<FlareBatch>> FlareBatches = nullptr;
    static inline float lowerLightIntensify = 0.0f;
    static inline float g_brightness = 1.0f;
    static inline float controlInvalidBrightness = 1.0f;
    static inline int Tint = Shader::PropertyToID("_Tint");
    static inline int BrightnessID = Shader::PropertyToID("_Brightness");
    static inline int BuildBrightnessMulID = Shader::PropertyToID("_BuildBrightnessMul");

    /// The manager, made when there is none.
    static Ref<SkyboxConsoleMgr> GenerateIns();
    /// Destroys the manager's object and forgets it.
    static void ResetIns();
    PROPERTY static Ref<SkyboxConsoleMgr> ins();
    /// False without a manager.
    static bool Append(SkyboxConsole& console);
    /// False without a manager, or when the console was not listed.
    static bool Remove(SkyboxConsole& console);
    static Ref<Material> EnsureCurSkybox();
    /// Captures the skybox, cloud, ocean, land, lights and flare batches that it dims.
    static void InitVariable();
    /// Every part back to brightness 1.
    static void ResetSkyboxValue();
    static void RefreshSkybox(float value);
    static void RefreshCloud(float value);
    static void RefreshOcean(float value);
    static void RefreshLand(float value);
    static void RefreshLights(float value);
    static void RefreshFlare(float value);
    static void RefreshBuildBrightnessMul(float value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    static void SetColor(const Ref<Material>& material, int id, Color value);
    static void SetFloat(const Ref<Material>& material, int id, float value);
    static void InitSkyboxMat();
    static void InitCloudMat();
    static void InitOceanMat();
    static void InitLandMat();
    static void InitLights();
    static void InitFlareBatches();
    static void InitBuildBrightnessMul();
    void ResetValueOnEmpty();

    static inline Ref<SkyboxConsoleMgr> _ins;
    List<Ref<SkyboxConsole>> _activeList;
};

/// Writes its fog into the render settings whenever it is enabled; nothing is restored when it goes.
class FogSetting : public Behaviour {
public:
    bool fogOpen = true;
    Color fogColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 100.0f;
    float fogDensity = 0.01f;

    void FillFog();

protected:
    void OnEnable() override;
};
