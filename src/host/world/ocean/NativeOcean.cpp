/*
 * Gives the height of the sea at a point and draws the sea as patches around its object. Start
 * checks the settings, picks either a live simulation or a list of baked frames, publishes the
 * shader values and builds the patches. Update then advances the waves or shows the next frame.
 * The height queries read from whichever source Start picked, on the clock of NativeEnvTime, so
 * that they follow what is drawn. Enabled oceans are kept in a shared list, and the one enabled
 * last answers for the rest of the program.
 */
#include "host/world/ocean/NativeOcean.h"

#include "core/Format.h"
#include "host/services/links/Links.h"
#include "host/world/clock/NativeEnvTime.h"

namespace {

const int kHeightNormalMap = Shader::PropertyToID("_WaterHeightNormalMap");
const int kFoamMap = Shader::PropertyToID("_FoamMap");
const int kGradientJacobianMap = Shader::PropertyToID("_WaterGradientJacobianMap");
const int kHeightDispMap = Shader::PropertyToID("_WaterHeightDispMap");
const int kWaterData = Shader::PropertyToID("_WaterData");
const int kHeightMin = Shader::PropertyToID("_WaterHeightMin");
const int kHeightMax = Shader::PropertyToID("_WaterHeightMax");
const int kInverseHeightRange = Shader::PropertyToID("_InvWaterHeightRange");
const int kDetailsData = Shader::PropertyToID("_DetailsData");
const int kFoamRampMap = Shader::PropertyToID("_FoamRampMap");
const int kFoamData = Shader::PropertyToID("_FoamData");

class OceanLink : public links::Ocean {
public:
    bool Exists() const override { return static_cast<bool>(NativeOcean::Instance()); }
    // Uses the instance without a test, so Exists must have returned true first.
    float GetSurfaceYOffset(float x, float z) override { return NativeOcean::Instance()->GetSurfaceYOffset(x, z); }
};

const links::Installed<OceanLink> kLink;

template <class T>
void RequireSet(const Ref<T>& field, const char* name) {
    if (!field)
        throw NullError(text::Format("the ocean's {0} is not set", name));
}

float OverHeightRange(float value, const OceanData& data) {
    const float range = data.maxHeight - data.minHeight;
    return range == 0.0f ? 0.0f : value / range;
}

} // namespace

Ref<NativeOcean> NativeOcean::Instance() {
    return _instance;
}

// Before Start has picked a source, the sea is flat at 0.
float NativeOcean::GetSurfaceYOffset(float x, float z) const {
    if (fftWater)
        return fftWater->GetSurfaceOffsetY(x, z);
    return frames ? BakedHeight(x, z) : 0.0f;
}

float NativeOcean::GetSurfaceYOffset(Vector2 gridPosition) const {
    return GetSurfaceYOffset(gridPosition.x, gridPosition.y);
}

float NativeOcean::GetYOnPos(Vector3 pos) const {
    return GetSurfaceYOffset(pos.x, pos.z);
}

// Only the vertical part is given; the sideways movement that the simulation also knows is left
// out.
Vector3 NativeOcean::GetSurfaceOffset(Vector2 gridPosition) const {
    return {0.0f, GetSurfaceYOffset(gridPosition.x, gridPosition.y), 0.0f};
}

Vector3 NativeOcean::GetSurfaceOffset(Vector3 gridPosition) const {
    return {0.0f, GetSurfaceYOffset(gridPosition.x, gridPosition.z), 0.0f};
}

// The given y is replaced, not added to.
Vector3 NativeOcean::GetPosOnPos(Vector3 gridPosition) const {
    return {gridPosition.x, GetSurfaceYOffset(gridPosition.x, gridPosition.z), gridPosition.z};
}

float NativeOcean::GetNormalizedHeight(float height) const {
    RequireSet(oceanData, "oceanData");
    return OverHeightRange(height - oceanData->minHeight, *oceanData);
}

void NativeOcean::SetCustomActive(bool active) {
    gameObject().SetActive(active);
}

float NativeOcean::lodFunc(int lodLevel, int totalLevels, float size) const {
    return ocean::LevelSize(size, lodLevel, totalLevels);
}

// Needs at least one frame, which CheckSettings ensures. The list loops in both directions: with 8
// frames, step 10 shows frame 2, and step -1 leaves a remainder of -1 and shows frame 7.
Ref<Texture2D> NativeOcean::CurrentFrame() const {
    const int64_t count = frames.Count();
    const auto played = number::SaturateCast<int64_t>(Mathf::Floor(NativeEnvTime::time() * oceanData->frameRate));
    const int64_t index = number::Remainder(played, count);
    return frames[static_cast<int>(index < 0 ? index + count : index)];
}

float NativeOcean::BakedHeight(float x, float z) const {
    const float u = x / oceanData->waterSimSize;
    const float v = z / oceanData->waterSimSize;
    // Brings the coordinates into the range above -1 and up to 0. At x = 250 with a tile of 100, u
    // is 2.5 and becomes -0.5, the middle of the tile on a repeating texture. Green holds the
    // height, as in the simulation's height and normal map.
    return CurrentFrame()->GetPixelBilinear(u - Mathf::Ceil(u), v - Mathf::Ceil(v)).g;
}

void NativeOcean::OnEnable() {
    // Removing the entry first prevents duplicates and moves this ocean to the end, where the
    // current one is taken from.
    Unlist();
    _nativeOceans.emplace_back(this);
    _instance = this;
}

void NativeOcean::OnDisable() {
    Unlist();
}

void NativeOcean::Unlist() {
    std::erase(_nativeOceans, this);
    // With no other ocean enabled the instance stays as it is, so the last one to be disabled
    // still answers until OnDestroy clears it.
    if (!_nativeOceans.empty())
        _instance = _nativeOceans.back();
}

void NativeOcean::OnDestroy() {
    // The member is emptied before the release, so a later height query doesn't reach a released
    // simulation and throw.
    if (const Ref<NativeFFTWater> water = std::exchange(fftWater, nullptr))
        water->OnRelease();
    Unlist();
    if (_instance == this)
        _instance = nullptr;
}

void NativeOcean::Start() {
    const PatchData patchData = MakePatchData();
    // Runs before anything is made, so a bad setting throws without leaving a simulation or
    // patches behind. MakePatchData has to come earlier still: it tests `oceanData`, which the
    // checks read.
    CheckSettings(patchData);
    const Ref<OceanData> data = oceanData;
    if (data->baked) {
        frames = data->frames;
    } else {
        fftWater = New<NativeFFTWater>(data->waterSimSize, data->waterSimGridSize, data->amplitude, data->windSpeed,
                                       data->randomSeed, true, legacyData);
    }
    formMap = data->foam;
    if (roundTrans)
        roundTrans->set_rotation(Quaternion::identity);
    // Needs the simulation or the frames from above, because it publishes one of their textures.
    PublishShaderValues();
    BuildPatches(patchData);
}

PatchData NativeOcean::MakePatchData() {
    RequireSet(oceanData, "oceanData");
    return {
        .lodFunc = {this, &NativeOcean::lodFunc},
        .size = oceanData->size,
        .morphRatio = oceanData->morphRatio,
        .safeBand = oceanData->safeBand,
        .detailedLodLevel = oceanData->detailedLodLevel,
        .totalLodLevels = oceanData->lodLevels,
        .gridSize = oceanData->gridSize,
        .material = material,
        .simpleMaterial = simpleMaterial,
    };
}

void NativeOcean::CheckSettings(const PatchData& patchData) const {
    RequireSet(material, "material");
    RequireSet(simpleMaterial, "simpleMaterial");
    RequireSet(defaultFoamRampMap, "defaultFoamRampMap");
    RequireSet(foamCurve, "foamCurve");
    ocean::ValidatePatch(patchData, patchData.totalLodLevels);
    // The remaining rules concern baked frames only. Both sizes are used as divisors later, and
    // the negated comparison refuses NaN too.
    if (!oceanData->baked)
        return;
    if (!oceanData->frames || oceanData->frames.IsEmpty())
        throw StateError("a baked ocean needs at least one of its frames");
    for (const Ref<Texture2D>& frame : oceanData->frames)
        RequireSet(frame, "baked frame");
    if (!(oceanData->waterSimSize > 0.0f && std::isfinite(oceanData->waterSimSize)) || oceanData->waterSimGridSize < 1)
        throw RangeError("the ocean's waterSimSize and waterSimGridSize must be positive and finite");
}

Ref<Texture2D> NativeOcean::GenerateFoamRamp() const {
    const int width = defaultFoamRampMap->width();
    // At least 1, so that a ramp one pixel wide doesn't divide 0 by 0.
    const auto last = static_cast<float>(std::max(width - 1, 1));
    Ref<Texture2D> ramp = New<Texture2D>(width, 1, TextureFormat::RGB24, false);
    ramp->set_wrapMode(TextureWrapMode::Clamp);
    // The curve shifts where each pixel takes its colour from. In a ramp 5 wide, pixel 2 stands at
    // 0.5; if the curve gives 0.8 there, it gets the default ramp's colour at 0.8.
    for (int x = 0; x < width; ++x)
        ramp->SetPixel(x, 0,
                       defaultFoamRampMap->GetPixelBilinear(foamCurve->Evaluate(static_cast<float>(x) / last), 0.5f));
    ramp->Apply();
    return ramp;
}

void NativeOcean::PublishShaderValues() {
    const Ref<Texture2D> generatedFoamRampMap = GenerateFoamRamp();
    // The simulation refills the same texture, so publishing it once is enough. Baked frames are
    // separate textures, which is why Update sets the current one on the materials.
    const Ref<Texture> heightNormalMap = fftWater ? Ref<Texture>(fftWater->HeightNormalMap()) : CurrentFrame();
    Shader::SetGlobalTexture(kHeightNormalMap, heightNormalMap);
    Shader::SetGlobalTexture(kFoamMap, formMap);
    if (fftWater && legacyData) {
        Shader::SetGlobalTexture(kGradientJacobianMap, fftWater->GradientJacobianMap());
        Shader::SetGlobalTexture(kHeightDispMap, fftWater->HeightDispMap());
    }
    const float tile = oceanData->waterSimSize;
    const auto samples = static_cast<float>(oceanData->waterSimGridSize);
    // A 100 m tile with 256 samples gives 0.01 and a spacing of 0.39 m.
    Shader::SetGlobalVector(kWaterData, {1.0f / tile, tile / samples, waterSpeed.x, waterSpeed.y});
    Shader::SetGlobalFloat(kHeightMin, oceanData->minHeight);
    Shader::SetGlobalFloat(kHeightMax, oceanData->maxHeight);
    Shader::SetGlobalFloat(kInverseHeightRange, OverHeightRange(1.0f, *oceanData));
    for (const Ref<Material>& water : {material, simpleMaterial}) {
        water->SetVector(kDetailsData, detailsData);
        water->SetTexture(kFoamRampMap, generatedFoamRampMap);
        water->SetVector(kFoamData, foamData);
    }
    // A rectangle that starts half a sample before the origin has the centre of its first texel
    // exactly at 0. For 100 m and 256 samples the shift is about 0.195 m.
    const float halfTexel = 0.5f * tile / samples;
    NativeEnvTime::SetEnvLocation({-halfTexel, -halfTexel, tile, tile}, 1.0f);
    NativeEnvTime::SetEnvHeightmap(heightNormalMap);
}

void NativeOcean::BuildPatches(const PatchData& patchData) {
    const float half = patchData.size / 2.0f;
    // With a size of 100 the centres are at 50 and -50, so four patches of that width meet at the
    // object without gap or overlap.
    for (const float z : {half, -half}) {
        for (const float x : {half, -half}) {
            const Ref<OceanPatch> root = OceanPatch::createInstance({x, 0.0f, z});
            root->data = patchData;
            root->lod = patchData.totalLodLevels;
            root->BuildLodMeshes(Vector3::zero);
            // Keeps the local placement, so the patches follow the ocean's object when Update
            // moves it.
            root->transform().SetParent(&transform(), false);
        }
    }
}

void NativeOcean::Update() {
    // The sea follows this transform sideways and stays at height 0. The height queries don't use
    // the object's position, so the waves they report stay fixed to the world.
    if (battleTrans) {
        const Vector3 battle = battleTrans->position();
        transform().set_position({battle.x, 0.0f, battle.z});
    }
    if (const Ref<NativeFFTWater> water = fftWater) {
        // A period that isn't positive means the waves don't loop. This must precede UpdateMaps,
        // which writes out the last computed state.
        water->Compute(NativeEnvTime::time(), -1.0f);
        water->UpdateMaps();
        if (legacyData)
            water->ComputeGradientJacobian();
    } else if (frames) {
        const Ref<Texture2D> frame = CurrentFrame();
        material->SetTexture(kHeightNormalMap, frame);
        simpleMaterial->SetTexture(kHeightNormalMap, frame);
    }
}
