/*
 * Restores the scene state stored with a terrain and builds plain mesh grass from its snapshot.
 * Awake brings back the navigation mesh and the snapshot, while light, fog and environment wait
 * for Start and are applied again on each later enable, each behind its own switch. Most of that
 * state is global to the engine, so the last terrain applied wins. The grass builder scatters
 * single plants by the density grids, combines them layer by layer and tints the results; the
 * meshes it makes are owned here and released before a rebuild and on destruction.
 */
#include "host/terrain/DynamicTerrainRoot.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/TerrainToMesh.h"
#include "host/resources/assets/AssetsLoader.h"

namespace {

constexpr const char* kGrassShaderPath = "Assets/NetRes/Shaders/Custom/CustomGrass.shader";

// Used both when lightmaps are applied and when they are switched off, so a statically batched
// renderer is left untouched either way.
bool Drawable(const DynamicTerrainRoot::RendererInfo& info) {
    return info.renderer && !info.renderer->isPartOfStaticBatch;
}

// Makes a new material on each call, so layers that lack one do not share it.
Ref<Material> FallbackGrassMaterial() {
    const Ref<Tessik::Asset> handle = Tessik::AssetsLoader::Load(kGrassShaderPath, TypeOf<Shader>(), false);
    Ref<Shader> shader = handle ? Cast<Shader>(handle->asset) : nullptr;
    // Without the asset the grass shows in the colour of a broken shader.
    if (!shader)
        shader = Shader::Find("Morvane/FallbackError");
    auto material = New<Material>(*shader);
    material->SetFloat("_Cutoff", 0.1f);
    return material;
}

Ref<SceneObject> NewChild(const std::string& name, Transform& parent) {
    auto child = New<SceneObject>(name);
    // With false the child keeps its local pose, so it sits at the parent's origin and follows the
    // parent's rotation and scale.
    child->transform().SetParent(&parent, false);
    return child;
}

} // namespace

void DynamicTerrainRoot::Awake() {
    ResumeData();
}

// On the first activation OnEnable comes before Start and does nothing, as _started is still
// false. The settings are thus applied once here, and by OnEnable from then on.
void DynamicTerrainRoot::Start() {
    _started = true;
    ResumeOnEnable();
}

void DynamicTerrainRoot::OnEnable() {
    if (_started)
        ResumeOnEnable();
}

void DynamicTerrainRoot::OnDestroy() {
    RemoveNavMeshData();
    // The grass objects are children of this object and go with it, but the combined meshes belong
    // to no scene object and have to be destroyed by hand.
    ReleaseBillboardGrasses(false);
}

bool DynamicTerrainRoot::totalLightEnabled() const {
    return _totalLightEnabled;
}

bool DynamicTerrainRoot::totalFogEnabled() const {
    return _totalFogEnabled;
}

bool DynamicTerrainRoot::totalEnvEnabled() const {
    return _totalEnvEnabled;
}

List<Ref<Mesh>> DynamicTerrainRoot::grassesMeshs() const {
    return _grassesMeshs;
}

Ref<Transform> DynamicTerrainRoot::grassesRoot() const {
    return _grassesRoot;
}

void DynamicTerrainRoot::ResumeOnEnable() {
    if (_totalLightEnabled)
        ResumeLightmap();
    if (_totalFogEnabled)
        ResumeFog();
    if (_totalEnvEnabled)
        ResumeEnvironment();
}

void DynamicTerrainRoot::ResumeData() {
    ResumeNavMeshData();
    if (terrainData)
        terrainData->ResumeData();
}

void DynamicTerrainRoot::ResumeNavMeshData() {
    if (!navMeshData)
        return;
    // Clears the navigation data of every source, not only this terrain's, so a repeated call
    // replaces the data and does not stack it.
    NavMesh::RemoveAllNavMeshData();
    navMeshDataInstance = NavMesh::AddNavMeshData(*navMeshData);
}

void DynamicTerrainRoot::RemoveNavMeshData() {
    if (navMeshData)
        NavMesh::RemoveNavMeshData(navMeshDataInstance);
}

// An absent list and an index beyond its end both give null. The directional and shadow lists may
// therefore be shorter than the light list: with three light textures and two directional ones,
// the third lightmap simply has no direction.
bool DynamicTerrainRoot::TryGet(const Array<Ref<Texture2D>>& list, int index, Out<Ref<Texture2D>> value) {
    if (list && index >= 0 && index < list.Count()) {
        value = list.items()[index];
        return true;
    }
    value = nullptr;
    return false;
}

// Installs the lightmaps first and then points the renderers at them. Without light textures the
// global lightmaps and the renderers stay as they are, but the lights are still restored.
void DynamicTerrainRoot::ResumeLightmap() {
    if (lightTexArray && lightTexArray.Count() > 0) {
        LightmapSettings::lightmapsMode = lightmapsMode;
        std::vector<LightmapData> lightmaps;
        for (int i = 0; i < lightTexArray.Count(); ++i) {
            LightmapData lightmap;
            TryGet(lightTexArray, i, lightmap.lightmapColor);
            TryGet(dirTexArray, i, lightmap.lightmapDir);
            TryGet(shadowTexArray, i, lightmap.shadowMask);
            lightmaps.push_back(std::move(lightmap));
        }
        // Replaces the whole global set. The stored lightmapIndex values count into this array, so
        // its order must stay that of lightTexArray.
        LightmapSettings::set_lightmaps(lightmaps);
        if (rendererInfos) {
            for (const RendererInfo& info : rendererInfos) {
                if (!Drawable(info))
                    continue;
                info.renderer->lightmapIndex = info.lightmapIndex;
                info.renderer->lightmapScaleOffset = info.lightmapScaleOffset;
                info.renderer->realtimeLightmapIndex = info.realtimeLightmapIndex;
                info.renderer->realtimeLightmapScaleOffset = info.realtimeLightmapScaleOffset;
            }
        }
    }
    if (!lightInfos)
        return;
    for (const LightInfo& info : lightInfos) {
        if (!info.light)
            continue;
        // The contribution of a fully baked light is already in the lightmaps, so its object is
        // switched off; realtime and mixed lights are switched on. This affects the entire object,
        // including its other components.
        info.light->gameObject().SetActive(info.lightmapBakeType != LightmapBakeType::Baked);
        info.light->bakingOutput = {
            .probeOcclusionLightIndex = info.probeOcclusionLightIndex,
            .occlusionMaskChannel = info.occlusionMaskChannel,
            .lightmapBakeType = info.lightmapBakeType,
            .mixedLightingMode = info.mixedLightingMode,
            .isBaked = info.isBaked,
        };
    }
}

void DynamicTerrainRoot::ResumeFog() {
    RenderSettings::fog = fogInfo.fog;
    RenderSettings::fogMode = fogInfo.fogMode;
    RenderSettings::fogColor = fogInfo.fogColor;
    RenderSettings::fogStartDistance = fogInfo.fogStartDistance;
    RenderSettings::fogEndDistance = fogInfo.fogEndDistance;
    RenderSettings::fogDensity = fogInfo.fogDensity;
}

void DynamicTerrainRoot::ResumeEnvironment() {
    RenderSettings::skybox = envInfo.skybox;
    RenderSettings::sun = envInfo.sun;
    RenderSettings::ambientMode = envInfo.ambientMode;
    RenderSettings::ambientIntensity = envInfo.ambientIntensity;
    RenderSettings::ambientLight = envInfo.ambientLight;
    RenderSettings::set_ambientSkyColor(envInfo.ambientSkyColor);
    RenderSettings::ambientEquatorColor = envInfo.ambientEquatorColor;
    RenderSettings::ambientGroundColor = envInfo.ambientGroundColor;
    RenderSettings::subtractiveShadowColor = envInfo.subtractiveShadowColor;
    RenderSettings::customReflection = envInfo.customReflection;
    RenderSettings::reflectionIntensity = envInfo.reflectionIntensity;
    RenderSettings::reflectionBounces = envInfo.reflectionBounces;
    RenderSettings::defaultReflectionMode = envInfo.defaultReflectionMode;
    RenderSettings::defaultReflectionResolution = envInfo.defaultReflectionResolution;
    RenderSettings::haloStrength = envInfo.haloStrength;
    RenderSettings::flareStrength = envInfo.flareStrength;
    RenderSettings::flareFadeSpeed = envInfo.flareFadeSpeed;
}

// Applies the settings without waiting for Start. Setting _started also lets later enables apply
// them.
void DynamicTerrainRoot::ForceStartResume() {
    _started = true;
    ResumeOnEnable();
}

// Switching on while the component is inactive only records the wish, which the next Start or
// OnEnable carries out. Switching off takes effect at once, even on an inactive component.
void DynamicTerrainRoot::SetTotalLightEnabled(bool enable) {
    if (enable == _totalLightEnabled)
        return;
    _totalLightEnabled = enable;
    if (enable) {
        if (isActiveAndEnabled())
            ResumeLightmap();
        return;
    }
    if (rendererInfos) {
        for (const RendererInfo& info : rendererInfos) {
            // An index of -1 means no lightmap. The stored infos are not changed, so switching on
            // again can restore the real index.
            if (Drawable(info))
                info.renderer->lightmapIndex = -1;
        }
    }
    if (lightInfos) {
        for (const LightInfo& info : lightInfos) {
            if (info.light)
                info.light->gameObject().SetActive(false);
        }
    }
}

void DynamicTerrainRoot::SetTotalFogEnabled(bool enable) {
    if (enable == _totalFogEnabled)
        return;
    _totalFogEnabled = enable;
    // Only the fog flag is cleared; colour, mode and distances stay until ResumeFog writes them
    // all again. If the stored fog flag is false, switching on shows no fog either.
    if (!enable)
        RenderSettings::fog = false;
    else if (isActiveAndEnabled())
        ResumeFog();
}

void DynamicTerrainRoot::SetTotalEnvEnabled(bool enable) {
    if (enable == _totalEnvEnabled)
        return;
    _totalEnvEnabled = enable;
    // Takes away only the skybox and the sun; the ambient, reflection and flare settings keep
    // their last values.
    if (!enable) {
        RenderSettings::skybox = nullptr;
        RenderSettings::sun = nullptr;
    } else if (isActiveAndEnabled()) {
        ResumeEnvironment();
    }
}

// Each layer is scattered as single objects under a holder and then combined into few meshes. The
// old grass is released first, so a missing snapshot or an empty prototype list leaves no grass at
// all.
void DynamicTerrainRoot::CreateBillboardGrasses(bool randomEuler, float cameraEulerX, float cameraEulerY,
                                                int grassSides) {
    ReleaseBillboardGrasses(true);
    if (!terrainData)
        return;
    const List<Ref<DetailPrototype>> prototypes = terrainData->detailPrototypes();
    if (!prototypes || prototypes.Count() == 0)
        return;
    const Ref<Mesh> grassMesh = TerrainToMesh::CreateGrassMesh(grassSides);
    _grassesMeshs = List<Ref<Mesh>>();
    const Ref<SceneObject> root = NewChild("Grasses", transform());
    _grassesRoot = &root->transform();

    const Array<Ref<Material>> materials = terrainData->detailPrototypeMaterails;
    // Layers without a material slot are not built: four prototypes and three slots give three
    // layers, and an absent array gives none. A slot that is there but empty gets the fallback
    // material.
    const int layers = std::min(prototypes.Count(), materials ? materials.Count() : 0);
    const Ref<Heightmap> heightmap = terrainData->heightmap;
    const Vector3 size = terrainData->size;
    for (int layer = 0; layer < layers; ++layer) {
        const Ref<SceneObject> holder = NewChild("Grass", *_grassesRoot);
        const Ref<DetailPrototype> prototype = prototypes.items()[layer];
        if (!prototype)
            continue;
        const Array2D<int> grid = terrainData->GetDetailLayer(layer);
        Ref<Material> material = materials.items()[layer];
        if (!material)
            material = FallbackGrassMaterial();
        const Vector3 smallest(prototype->minWidth, prototype->minHeight, 1.0f);
        const Vector3 largest(prototype->maxWidth, prototype->maxHeight, 1.0f);

        const int width = grid.GetLength(0);
        const int height = grid.GetLength(1);
        // One cell alone spans the whole terrain.
        const auto spanX = static_cast<float>(std::max(width - 1, 1));
        const auto spanZ = static_cast<float>(std::max(height - 1, 1));
        int64_t total = 0;
        for (int x = 0; x < width; ++x) {
            for (int z = 0; z < height; ++z) {
                const int count = grid(z, x);
                for (int n = 0; n < count; ++n) {
                    const float r1 = Random::value();
                    const float r2 = Random::value();
                    // Shifts the plant by up to half a step around its grid point. With a width of
                    // 5, x = 2 and r1 = 0.75 this is (0.25 + 2) / 4 = 0.5625, which on a terrain
                    // 100 units wide lies at 56.25.
                    const float fx = (r1 - 0.5f + static_cast<float>(x)) / spanX;
                    const float fz = (r2 - 0.5f + static_cast<float>(z)) / spanZ;
                    // Takes the row before the column, in the same order as grid(z, x). The result
                    // is used as the local height without scaling by size.y.
                    const float y = heightmap->GetInterpolatedHeight(fz, fx);
                    auto instance = New<SceneObject>("Grass");
                    instance->AddComponent<MeshFilter>()->sharedMesh = grassMesh;
                    instance->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
                    Transform& placed = instance->transform();
                    // The pose kept by this call does not matter, because position, rotation and
                    // scale are all set in local terms right after it.
                    placed.SetParent(&holder->transform(), true);
                    placed.set_localPosition({fx * size.x, y, fz * size.z});
                    // Either a random turn about the vertical axis or the same camera angles for
                    // every plant. The random turn draws one more number, so the flag also shifts
                    // all later random values.
                    placed.set_localRotation(randomEuler ? Quaternion::Euler(0.0f, Random::value() * 360.0f, 0.0f)
                                                         : Quaternion::Euler(cameraEulerX, cameraEulerY, 0.0f));
                    // One random factor drives both width and height, so a wide plant is also a
                    // tall one. For widths 1 to 2 and heights 1 to 3, a factor of 0.5 gives 1.5 by
                    // 2.
                    placed.set_localScale(Vector3::Lerp(smallest, largest, Random::value()));
                }
                total += count;
            }
        }
        if (total <= 0)
            continue;
        const std::string objectName = prototype->prototypeTexture ? prototype->prototypeTexture->name() : "Grass";
        // A mesh with 16-bit indices can address at most 65536 vertices, so a dense layer comes
        // back as several meshes.
        const List<Ref<Mesh>> combined =
            TerrainToMesh::CombineMeshes(*holder, material, "Grass", objectName, MeshIndexFormat::UInt16);
        for (const Ref<Mesh>& mesh : combined) {
            BakeHealthyAndDryColorsInsideVertexColor(*mesh, *prototype);
            _grassesMeshs.Add(mesh);
        }
    }
}

// Multiplies each vertex colour by a tint between dry and healthy, picked by noise over the ground
// position. It has to run on the combined mesh: before that all plants share one mesh and would
// get the same colours.
void DynamicTerrainRoot::BakeHealthyAndDryColorsInsideVertexColor(Mesh& mesh, const DetailPrototype& prototype) {
    const std::vector<Vector3>& vertices = mesh.vertices();
    std::vector<Color> colors = mesh.colors();
    // Vertices without a colour start out white, so they take the tint itself.
    colors.resize(vertices.size(), Color::white);
    Color dry = prototype.dryColor;
    Color healthy = prototype.healthyColor;
    // An alpha of 1 in both tints leaves the mesh's own alpha unchanged by the multiplication.
    dry.a = healthy.a = 1.0f;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // A smaller noiseSpread gives larger patches: at 0.1 a vertex at x = 32 and z = 57 samples
        // the noise at (3.2, 5.7). A noise of 0.25 gives a colour a quarter of the way from dry to
        // healthy.
        const float noise =
            Mathf::PerlinNoise(vertices[i].x * prototype.noiseSpread, vertices[i].z * prototype.noiseSpread);
        colors[i] = colors[i] * Color::Lerp(dry, healthy, noise);
    }
    mesh.set_colors(colors);
}

void DynamicTerrainRoot::ReleaseBillboardGrasses(bool destroyRoot) {
    // The member is emptied before the meshes are destroyed, so a second call finds nothing to
    // release.
    if (const List<Ref<Mesh>> meshes = std::exchange(_grassesMeshs, nullptr)) {
        for (const Ref<Mesh>& mesh : meshes)
            Object::Destroy(mesh);
    }
    // Destroying the root object takes the layer holders and everything beneath them along.
    if (destroyRoot && _grassesRoot)
        Object::Destroy(&_grassesRoot->gameObject());
    if (destroyRoot)
        _grassesRoot = nullptr;
}
