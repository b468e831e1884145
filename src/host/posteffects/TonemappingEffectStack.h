#pragma once

#include "host/posteffects/ColorCorrectionGradingEffectStack.h"

class TonemappingData;

/// Maps the frame's high range to the display's with one of six tonemappers, optionally fused with grading.
class TonemappingEffectStack final : public RefCounted {
public:
    enum class TonemapperType {
        SimpleReinhard = 0,
        UserCurve = 1,
        Hable = 2,
        Photographic = 3,
        OptimizedHejiDawson = 4,
        ACES = 5
    };

    explicit TonemappingEffectStack(const Ref<TonemappingData>& data);

    READONLY Ref<Texture2D> curveTex;
    Ref<Shader> tonemapperShader;
    Ref<Material> tonemapMaterial;
    Ref<TonemappingData> data;
    READONLY Ref<ProfilingSampler> profilingSampler;
    READONLY Ref<ProfilingSampler> profilingGradingSampler;

    void UpdateRemapCurve();
    void ReFillData(const Ref<TonemappingData>& newData);
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination);
    RenderTargetId RenderWithColorCorrectionGradding(CommandBuffer& cmd, const RenderTargetId& source,
                                                     const RenderTargetId& destination,
                                                     ColorCorrectionGradingEffectStack& grading);
    /// Whether the type has a pass fused with grading: all six have.
    static bool IsBindColorType(TonemapperType type);
    int GetBindColorPass(TonemapperType type) const;
    void Dispose();

private:
    void RaiseExposure();
    void SetRemapCurve(Material& material);
};

/// The settings of tonemapping.
class TonemappingData final : public RefCounted {
public:
    TonemappingData();

    static inline bool userSetting = true;
    ConfigType configType = ConfigType::UserSetting;
    bool enable = false;
    TonemappingEffectStack::TonemapperType type = TonemappingEffectStack::TonemapperType::Photographic;
    float exposureAdjustment = 1.0f;
    Ref<AnimationCurve> remapCurve;

    /// The remap curve in shader form; not saved with the asset.
    PROPERTY Ref<CurveData> remapCurveData() const;
    PROPERTY bool realEnable() const;

private:
    Ref<CurveData> m_remapCurveData = New<CurveData>();
};
