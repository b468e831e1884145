#pragma once

#include <memory>

#include "engine/graphics/RenderTexture.h"
#include "engine/math/Vector3.h"
#include "engine/water/FftWater.h"

/// One wave simulation and the textures that it fills. Positions are world metres.
class NativeFFTWater : public RefCounted {
public:
    static constexpr const char* FFTDLL = "fftwater";

    /// The waves repeat after `length` metres, on a grid of `n` x `n` (2 to 1024). The wind's y is along world z.
    /// `legacyData` adds the displacement and gradient maps.
    NativeFFTWater(float length, int n, float amplitude, Vector2 windVector, uint32_t randomSeed,
                   bool halfPrecisionMode, bool legacyData);

    /// (Normal x, height, normal z, crest). After `OnRelease` reading any of the three maps throws `StateError`, as
    /// every other call does.
    PROPERTY Ref<RenderTexture> HeightNormalMap() const;
    /// (Offset x, y, z, 0); only with `legacyData`.
    PROPERTY Ref<RenderTexture> HeightDispMap() const;
    /// (Slope x, slope z, Jacobian, 0); only with `legacyData`.
    PROPERTY Ref<RenderTexture> GradientJacobianMap() const;

    /// Moves the waves to time `t`. With a positive `period` they loop after that many seconds.
    void Compute(float t, float period);
    void ComputeGradientJacobian();
    /// Fills the textures from the last `Compute`.
    void UpdateMaps();

    /// How far the water that rests at x, z has moved.
    Vector3 GetSurfaceOffset(Vector2 gridPosition) const;
    Vector3 GetSurfaceOffset(Vector3 gridPosition) const;
    Vector3 GetSurfaceOffsetXY(float x, float z) const;
    float GetSurfaceOffsetY(float x, float z) const;

    /// A new `n` replaces the textures.
    void UpdateParams(float length, int n, float amplitude, Vector2 windVector, uint32_t randomSeed);
    /// Frees the simulation and the textures. A second release does nothing; any other operation is then an error.
    void OnRelease();

private:
    void CreateMaps();
    void ReleaseMaps();
    Vector3 OffsetAt(float x, float z) const;

    static inline uint32_t _curAutoID = 0;

    uint32_t id = 0;
    std::unique_ptr<fftwater::Water, void (*)(fftwater::Water*)> waterPtr{nullptr, &fftwater::releaseFFTWater};
    /// Kept for the plug-in's render events, which nothing issues.
    fftwater::RenderEventFunc renderEventFunc = nullptr;
    int n = 0;
    Ref<RenderTexture> heightNormalMap;
    Ref<RenderTexture> heightDispMap;
    Ref<RenderTexture> gradientJacobianMap;
    /// Where every surface query has the simulation write its answer: allocated once, so queries allocate nothing.
    std::unique_ptr<float[][3]> getSurfaceCoordsResult;
    fftwater::TextureUpdateCallback updateHeightDispTextureCallback = nullptr;
    /// Fetched and kept; no update of the normals is issued.
    fftwater::TextureUpdateCallback updateNormalTextureCallback = nullptr;
    fftwater::TextureUpdateCallback updateHeightNormalTextureCallback = nullptr;
    fftwater::TextureUpdateCallback updateGradientJacobianTextureCallback = nullptr;
    bool halfPrecisionMode = false;
    bool legacyData = false;
};
