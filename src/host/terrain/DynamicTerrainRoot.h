#pragma once

#include "engine/graphics/LightmapSettings.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector4.h"
#include "engine/navigation/NavMesh.h"
#include "host/terrain/DynamicTerrainData.h"

/// Puts a terrain snapshot and the scene's baked lighting, fog and environment back when its object comes alive.
/// The three render groups switch off and on as a whole; the snapshot's grass can become combined billboard meshes.
class DynamicTerrainRoot final : public Behaviour {
public:
    /// Where one renderer's texels lie in the lightmaps.
    struct RendererInfo {
        Ref<Renderer> renderer;
        int lightmapIndex = -1;
        Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
        int realtimeLightmapIndex = -1;
        Vector4 realtimeLightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    };

    /// What baking gave one light.
    struct LightInfo {
        Ref<Light> light;
        int probeOcclusionLightIndex = -1;
        int occlusionMaskChannel = -1;
        LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
        MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;
        bool isBaked = false;
    };

    /// The scene's surroundings.
    struct EnvironmentInfo {
        Ref<Material> skybox;
        Ref<Light> sun;
        AmbientMode ambientMode = AmbientMode::Flat;
        float ambientIntensity = 1.0f;
        Color ambientLight;
        Color ambientSkyColor;
        Color ambientEquatorColor;
        Color ambientGroundColor;
        Color subtractiveShadowColor;
        Ref<Texture> customReflection;
        float reflectionIntensity = 1.0f;
        int reflectionBounces = 1;
        DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
        int defaultReflectionResolution = 128;
        float haloStrength = 0.5f;
        float flareStrength = 1.0f;
        float flareFadeSpeed = 3.0f;
    };

    struct FogInfo {
        bool fog = false;
        Color fogColor = Color::gray;
        FogMode fogMode = FogMode::ExponentialSquared;
        float fogStartDistance = 0.0f;
        float fogEndDistance = 300.0f;
        float fogDensity = 0.01f;
    };

    LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
    /// Colour, direction and shadow-mask lightmaps by lightmap index.
    Array<Ref<Texture2D>> lightTexArray;
    Array<Ref<Texture2D>> dirTexArray;
    Array<Ref<Texture2D>> shadowTexArray;
    Array<RendererInfo> rendererInfos;
    Array<LightInfo> lightInfos;
    EnvironmentInfo envInfo;
    FogInfo fogInfo;
    /// Put on the navigation mesh in place of all other data when the snapshot is restored; may be absent.
    Ref<NavMeshData> navMeshData;
    NavMeshDataInstance navMeshDataInstance;
    Ref<DynamicTerrainData> terrainData = New<DynamicTerrainData>();

    PROPERTY bool totalLightEnabled() const;
    PROPERTY bool totalFogEnabled() const;
    PROPERTY bool totalEnvEnabled() const;
    /// The combined billboard grass meshes.
    PROPERTY List<Ref<Mesh>> grassesMeshs() const;
    /// The "Grasses" object.
    PROPERTY Ref<Transform> grassesRoot() const;

    /// The navigation data, then the snapshot.
    void ResumeData();
    void ResumeNavMeshData();
    void RemoveNavMeshData();
    void ResumeLightmap();
    void ResumeFog();
    void ResumeEnvironment();
    /// Marks the component started and restores the render groups that are switched on.
    void ForceStartResume();
    void SetTotalLightEnabled(bool enable);
    void SetTotalFogEnabled(bool enable);
    void SetTotalEnvEnabled(bool enable);

    /// Grows the snapshot's grass as objects of `grassSides`-sided meshes and combines them into one or more meshes
    /// a layer, for each layer that has both a prototype and a material slot. Instances face a random way, or the
    /// camera's angles.
    void CreateBillboardGrasses(bool randomEuler, float cameraEulerX, float cameraEulerY, int grassSides);
    void ReleaseBillboardGrasses(bool destroyRoot);
    /// Multiplies each vertex colour by the prototype's dry to healthy colour at the Perlin noise under it.
    static void BakeHealthyAndDryColorsInsideVertexColor(Mesh& mesh, const DetailPrototype& prototype);

    static bool TryGet(const Array<Ref<Texture2D>>& list, int index, Out<Ref<Texture2D>> value);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ResumeOnEnable();

    bool _started = false;
    SERIALIZED bool _totalLightEnabled = true;
    SERIALIZED bool _totalFogEnabled = true;
    SERIALIZED bool _totalEnvEnabled = true;
    List<Ref<Mesh>> _grassesMeshs = nullptr;
    Ref<Transform> _grassesRoot;
};
