#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "host/posteffects/CurveData.h"
#include "host/posteffects/Utils.h"

class BloomData;

/// Bloom: the bright parts of the source, blurred, added back over it.
class BloomEffectStack final : public RefCounted {
public:
    enum class Performance { Normal = 0, Optimizing = 1, High = 2 };
    enum class Resolution { Low = 0, High = 1 };
    enum class BlurType { Standard = 0, Sgx = 1 };

    explicit BloomEffectStack(const Ref<BloomData>& data);

    Ref<BloomData> data;
    Ref<Shader> fastBloomShader;
    Ref<Material> fastBloomMaterial;
    Ref<Material> bloomMaterial;
    Ref<Shader> bloomShader;
    READONLY int k_MaxPyramidSize = 0;
    NATIVE_ONLY std::vector<int> _BloomMipUp;
    NATIVE_ONLY std::vector<int> _BloomMipDown;
    READONLY Ref<Texture2D> bloomCurveTexture;
    READONLY Ref<ProfilingSampler> profilingSampler;
    READONLY Ref<ProfilingSampler> combineSampler;
    READONLY Ref<ProfilingSampler> prefilterSampler;

    /// The colour format of the pyramid's levels: the first of B10G11R11, RGBA half and RGBA8 that blends.
    PROPERTY static RenderTextureFormat mipFormat();

    void ReFillData(const Ref<BloomData>& newData);
    void UpdateCurve();
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                          const RenderTextureDescriptor& cameraTargetDescriptor);
    void Dispose();

private:
    void BloomInit();
    void Normal(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                const RenderTextureDescriptor& descriptor);
    void Standard(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                  const RenderTextureDescriptor& descriptor);
    void Optimizing(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                    const RenderTextureDescriptor& descriptor);
    /// What both pyramid paths set up: the level count, `_Params` and the level description.
    int PyramidSetup(const RenderTextureDescriptor& descriptor, Out<RenderTextureDescriptor> level);
    void Combine(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination, int levels);
    /// Blends up level `level` of the pyramid with the one below it, which for the second smallest is the smallest
    /// down level.
    void BlendUp(CommandBuffer& cmd, int level, int levels);
    void ReleasePyramid(CommandBuffer& cmd, int levels);
    void SetBloomCurveMaterial(Material& material);
    Vector4 GetBloomIntensifyTint() const;
    RenderTargetId BlitDstDiscardContent(CommandBuffer& cmd, const RenderTargetId& target);
    void ReleaseCurve();
};

/// The settings of bloom in an effect-settings asset.
class BloomData final : public RefCounted {
public:
    BloomData();

    /// The user's quality switch, which `UserSetting` records follow.
    static inline bool userSetting = true;
    ConfigType configType = ConfigType::UserSetting;
    bool enable = false;
    BloomEffectStack::Performance performance = BloomEffectStack::Performance::Normal;
    /// For `Optimizing`.
    float threshold = 0.25f;
    float intensity = 0.75f;
    float blurSize = 1.0f;
    int blurIterations = 1;
    BloomEffectStack::Resolution resolution = BloomEffectStack::Resolution::Low;
    BloomEffectStack::BlurType blurType = BloomEffectStack::BlurType::Standard;
    /// For the pyramid paths: the most levels, below 1 taken as 1 and above 32 as 32.
    int bloomMaxPyramidSize = 8;
    /// In gamma space.
    float bloomThreshold = 1.0f;
    /// Scatter, 0 to 1.
    float bloomScale = 0.0f;
    /// The brightest value that the prefilter keeps.
    int bloomClamp = 65472;
    float bloomIntensity = 1.0f;
    Color bloomTint = Color::white;
    /// `Normal` only.
    float bloomBlurSize = 1.0f;
    Ref<AnimationCurve> bloomCurve;

    /// The curve in shader form; not saved with the asset.
    PROPERTY Ref<CurveData> bloomCurveData() const;
    PROPERTY bool realEnable() const;

private:
    Ref<CurveData> m_bloomCurveData = New<CurveData>();
};

/// A switch that scripts may keep; nothing reads it.
class BloomExData final : public RefCounted {
public:
    bool enable = false;
};
