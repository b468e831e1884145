#pragma once

#include "engine/math/AnimationCurve.h"
#include "host/world/ocean/NativeFFTWater.h"
#include "host/world/ocean/OceanData.h"
#include "host/world/ocean/OceanPatch.h"

/// The sea of a battle: it moves the waves with the environment clock, follows `battleTrans` and says how high the
/// water stands. `oceanData`, both materials and `defaultFoamRampMap` must be set before its first frame.
class NativeOcean : public Behaviour {
public:
    Ref<OceanData> oceanData;
    /// The last two components of "_WaterData".
    Vector2 waterSpeed{5.0f, 0.0f};
    /// The materials' "_DetailsData" and "_FoamData".
    Vector4 detailsData{24.0f, 127.0f, -1.0f, -1.0f};
    Vector4 foamData{10.0f, 0.4f, 0.6f, 0.1f};
    /// Remaps `defaultFoamRampMap` into the materials' "_FoamRampMap".
    Ref<AnimationCurve> foamCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// For the near patches and for the far ones.
    Ref<Material> material;
    Ref<Material> simpleMaterial;
    Ref<Texture2D> defaultFoamRampMap;
    /// Replaced by `oceanData.foam` at the start.
    Ref<Texture2D> formMap;
    /// Also publishes "_WaterGradientJacobianMap" and "_WaterHeightDispMap".
    bool legacyData = false;
    /// Holds the fixed scenery around the sea.
    Ref<Transform> roundTrans;
    Ref<Transform> battleTrans;

    /// The ocean enabled last among those that still are; the one disabled last when none is.
    PROPERTY static Ref<NativeOcean> Instance();

    /// Heights are metres above world y = 0 at world x, z, and 0 until the ocean has started.
    float GetSurfaceYOffset(float x, float z) const;
    float GetSurfaceYOffset(Vector2 gridPosition) const;
    float GetYOnPos(Vector3 pos) const;
    /// (0, height, 0).
    Vector3 GetSurfaceOffset(Vector2 gridPosition) const;
    Vector3 GetSurfaceOffset(Vector3 gridPosition) const;
    /// The point of the surface above or below.
    Vector3 GetPosOnPos(Vector3 gridPosition) const;
    /// 0 at `oceanData.minHeight` and 1 at `maxHeight`; always 0 when they are equal.
    float GetNormalizedHeight(float height) const;

    void SetCustomActive(bool active);
    /// The radius of a level of detail.
    float lodFunc(int lodLevel, int totalLevels, float size) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    PatchData MakePatchData();
    void CheckSettings(const PatchData& patchData) const;
    Ref<Texture2D> GenerateFoamRamp() const;
    void PublishShaderValues();
    void BuildPatches(const PatchData& patchData);
    Ref<Texture2D> CurrentFrame() const;
    float BakedHeight(float x, float z) const;
    void Unlist();

    static inline Ref<NativeOcean> _instance;
    /// The enabled oceans, oldest first.
    static inline std::vector<Ref<NativeOcean>> _nativeOceans;

    /// The start sets one of the two.
    Ref<NativeFFTWater> fftWater;
    Array<Ref<Texture2D>> frames = nullptr;
};
